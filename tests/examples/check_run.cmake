# Runs `program` with the list `arguments`, and fails unless its `status`, `output` and `errors` are as given.
execute_process(COMMAND ${program} ${arguments}
    RESULT_VARIABLE actual_status OUTPUT_VARIABLE actual_output ERROR_VARIABLE actual_errors)

foreach(what IN ITEMS errors output status)
    string(STRIP "${${what}}" expected)
    string(STRIP "${actual_${what}}" actual)
    if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "Expected as ${what}:\n${expected}\nbut got:\n${actual}")
    endif()
endforeach()
