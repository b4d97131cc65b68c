# The window program end to end, under Xvfb: helper programs and the tests.
add_executable(window_probe ${CMAKE_SOURCE_DIR}/tests/window/window_probe.cpp)
target_link_libraries(window_probe PRIVATE platform_window)

add_executable(game_on_screen ${CMAKE_SOURCE_DIR}/tests/window/game_on_screen.cpp)
target_link_libraries(game_on_screen PRIVATE game platform_headless platform_window)

add_executable(screen_matches_page ${CMAKE_SOURCE_DIR}/tests/window/screen_matches_page.cpp)
target_link_libraries(screen_matches_page PRIVATE X11::X11)

add_executable(send_close ${CMAKE_SOURCE_DIR}/tests/window/send_close.cpp)
target_link_libraries(send_close PRIVATE X11::X11)

# Played into the program under test by LD_PRELOAD: a file system that
# stopped answering, or a slow disk.
add_library(held_files MODULE ${CMAKE_SOURCE_DIR}/tests/window/held_files.cpp)
target_link_libraries(held_files PRIVATE ${CMAKE_DL_LIBS})

# The two that look at the screen and close the window are the test's own
# hands, not code under test: without sanitizers they start at once, also on
# a busy machine, where a case's steps have to keep up with the game. The
# preloaded library loads ahead of a sanitizer's runtime, which it
# cannot use.
foreach(hand screen_matches_page send_close held_files)
  target_compile_options(${hand} PRIVATE -fno-sanitize=all)
  target_link_options(${hand} PRIVATE -fno-sanitize=all)
endforeach()

add_executable(expected_page ${CMAKE_SOURCE_DIR}/tests/window/expected_page.cpp)
target_link_libraries(expected_page PRIVATE game platform_headless)

set(WINDOW_TEST_CASES
  game_shows_its_page_reads_keys_and_closes
  game_plays_its_music
  game_with_a_fifo_sound_shows_its_title_and_closes
  game_starts_from_a_long_path
  game_that_cannot_make_its_threads_says_so
  probe_shows_its_page
  probe_keys_reach_the_game
  probe_pause_drops_the_resuming_key
  probe_automatic_presentation
  probe_full_screen
  probe_program_end
  probe_close
  probe_alt_f4
  probe_ctrl_break
  stuck_close
  stuck_alt_f4
  stuck_ctrl_break
  stuck_destroy
  stuck_disconnect
  held_sound_close
  held_sound_disconnect
  held_sound_program_end
  held_sound_close_stderr_full
  stopped_display_program_end
  slow_save_close
  slow_first_save_close
  slow_save_into_an_empty_file_close
  held_save_close
  error_dialog_game_killed)
# The game closed on each of its screens, its window destroyed or its
# connection to the display cut by another program on screens that wait and
# in play, the run-time error dialog's two answers, and the game's window
# closed while the dialog is up: each times how soon the process ends after
# the request.
set(WINDOW_EXIT_CASES
  close_on_title
  close_on_play
  close_on_teller
  close_on_teller_pause
  close_on_world_map
  close_on_line_input
  close_on_game_over
  close_on_victory
  destroy_on_title
  destroy_on_world_map
  destroy_on_play
  disconnect_on_title
  disconnect_on_play
  error_dialog_continue
  error_dialog_end
  error_dialog_window_closed)
# The GL driver and the desktop-bus and audio libraries that the window
# program loads and unloads at run time keep memory to the end, with stacks
# in modules already gone; leak checks of the game itself run headless.
set(window_test_environment "ASAN_OPTIONS=detect_leaks=0")
if(SANITIZE MATCHES thread)
  # SDL's ALSA driver looks for sound cards (there are none here) on a thread
  # that the program's end waits for, loading and unloading libraries as it
  # goes; each load costs ThreadSanitizer a walk over every module, and on a
  # busy machine the end took minutes. The dummy driver still runs the
  # device's thread.
  list(APPEND window_test_environment SDL_AUDIODRIVER=dummy)
endif()
foreach(case IN LISTS WINDOW_TEST_CASES WINDOW_EXIT_CASES)
  add_test(NAME window.${case}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/window/window_end_to_end.sh ${case} ${CMAKE_BINARY_DIR})
  # The window program starts the runtime's threads (game, window, sound), so
  # the cases belong to the ThreadSanitizer pass too, with the suppressions
  # for the GL driver added to whatever options the run was given. Each step
  # of a case waits up to minutes on a busy machine; the timeout is only for
  # a case that hangs.
  set_tests_properties(window.${case} PROPERTIES TIMEOUT 1200 LABELS threads
    ENVIRONMENT "${window_test_environment}"
    ENVIRONMENT_MODIFICATION
      "TSAN_OPTIONS=path_list_append:suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan_suppressions.txt")
endforeach()
# Each exit case prints how soon the program ended; run alone, the figure is
# the program's own rather than the load of the tests beside it.
list(TRANSFORM WINDOW_EXIT_CASES PREPEND window. OUTPUT_VARIABLE window_exit_tests)
set_tests_properties(${window_exit_tests} PROPERTIES RUN_SERIAL TRUE)
if(SANITIZE)
  # SDL shows the dialog from a forked copy of the process, and the
  # sanitizer's allocator (GCC 12) is not safe across a fork: now and then the
  # copy hangs on an allocator lock that another thread held at the fork.
  set(dialog_tests ${WINDOW_TEST_CASES} ${WINDOW_EXIT_CASES})
  list(FILTER dialog_tests INCLUDE REGEX "^error_dialog_")
  list(TRANSFORM dialog_tests PREPEND window.)
  set_tests_properties(${dialog_tests} PROPERTIES DISABLED TRUE)
endif()

# The window host's threads without a window (SDL's dummy audio driver), the
# bound on the end and the finding of the executable's folder.
add_executable(window_host_tests ${CMAKE_SOURCE_DIR}/tests/window/window_host_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/window/end_watch_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/window/executable_folder_test.cpp)
target_link_libraries(window_host_tests PRIVATE platform_window GTest::gtest GTest::gtest_main)
gtest_discover_tests(window_host_tests DISCOVERY_TIMEOUT 60
  PROPERTIES LABELS threads ENVIRONMENT SDL_AUDIODRIVER=dummy)

# The error dialog's process, tied to its game.
add_executable(tied_dialog_tests ${CMAKE_SOURCE_DIR}/tests/window/tied_dialog_test.cpp)
target_link_libraries(tied_dialog_tests PRIVATE platform_window GTest::gtest GTest::gtest_main)
gtest_discover_tests(tied_dialog_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS threads)

# What the window's tests run, for builds that make only the tests that start
# threads.
add_custom_target(window_test_programs)
add_dependencies(window_test_programs window_host_tests tied_dialog_tests
  morlavend window_probe game_on_screen screen_matches_page send_close expected_page held_files)
