# Bindings that tools/schemagen makes of schema descriptions; see docs/schemas.md.

find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

# kq_add_schema(<target> <folder> <namespace>/<name> EXPORT_MACRO <macro> EXPORT_HEADER <header> [EXTENDS <folder>])
#
# Compiles the binding of the description in <folder> into <target>, whose users include "<namespace>/<name>.h".
function(kq_add_schema target folder binding)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "EXPORT_MACRO;EXPORT_HEADER;EXTENDS" "")
    set(output ${PROJECT_BINARY_DIR}/generated)
    set(options --output ${output} --export-macro ${arg_EXPORT_MACRO} --export-header ${arg_EXPORT_HEADER})
    set(patterns ${PROJECT_SOURCE_DIR}/tools/schemagen/*.py ${folder}/*.toml)
    if(arg_EXTENDS)
        list(APPEND options --extends ${arg_EXTENDS})
        list(APPEND patterns ${arg_EXTENDS}/*.toml)
    endif()
    file(GLOB inputs CONFIGURE_DEPENDS ${patterns})

    set(files ${output}/${binding}.h ${output}/${binding}.cpp)
    add_custom_command(
        OUTPUT ${files}
        COMMAND Python3::Interpreter -B -m schemagen ${folder} ${options}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tools
        DEPENDS ${inputs}
        COMMENT "Generating ${binding}"
        VERBATIM)
    target_sources(${target} PRIVATE ${files})
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${output}>)
endfunction()

# kq_add_schema_runtime(<target> [OWN_LISTS])
#
# Compiles into <target> the runtime that its bindings forward to, hidden like all that the library does not mark for
# export. With OWN_LISTS the library defines the functions of schema_lists.h itself, for an SDK that indexes its lists.
function(kq_add_schema_runtime target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_LISTS" "" "")
    set(folder ${PROJECT_SOURCE_DIR}/tools/schemagen/runtime)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(arg_OWN_LISTS)
        list(REMOVE_ITEM sources ${folder}/schema_lists.cpp)
    endif()
    target_sources(${target} PRIVATE ${sources})
    target_include_directories(${target} PRIVATE ${folder})
endfunction()
