# Writes OUTPUT: one ctest test per test suite of the GoogleTest program EXECUTABLE, named
# PREFIX followed by the suite's name and running all of that suite's tests, with the test
# properties PROPERTIES (a space-separated list). Run after each build of the program.
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed: ${result}")
endif()
separate_arguments(properties UNIX_COMMAND "${PROPERTIES}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column and ends its name with a dot; its tests follow,
  # indented.
  if(line MATCHES "^([^ ][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content
           "add_test([==[${PREFIX}${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n")
    if(properties)
      string(APPEND content "set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES")
      foreach(property IN LISTS properties)
        string(APPEND content " [==[${property}]==]")
      endforeach()
      string(APPEND content ")\n")
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${content}")
