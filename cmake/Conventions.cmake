# What all targets of the project have in common.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Wimplicit-fallthrough)
endif()

# Sets <variable> to the C++ sources in and below <folder>.
function(kq_find_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# A shared library of the sources below <source folder>, whose public headers lie in <include folder>.
# While it is compiled, <name>_EXPORTS is defined.
function(kq_add_library name source_folder include_folder)
    kq_find_sources(sources ${source_folder})
    if(KQDRAVO_COMPILE_ONLY)
        add_library(${name} OBJECT ${sources})
        target_compile_definitions(${name} PRIVATE ${name}_EXPORTS)
    else()
        add_library(${name} SHARED ${sources})
    endif()
    add_library(kqdravo::${name} ALIAS ${name})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${include_folder}> PRIVATE ${source_folder})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    endif()
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        set(script ${PROJECT_SOURCE_DIR}/cmake/exports.map)
        target_link_options(${name} PRIVATE LINKER:--version-script=${script})
        set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
    endif()
endfunction()

# EXPAT::EXPAT for a cross compiler: copies of this machine's headers, away from its other ones, and no library.
function(kq_borrow_expat_headers)
    find_path(EXPAT_INCLUDE_DIR expat.h PATHS /usr/include REQUIRED)
    set(folder ${PROJECT_BINARY_DIR}/expat)
    file(COPY ${EXPAT_INCLUDE_DIR}/expat.h ${EXPAT_INCLUDE_DIR}/expat_external.h DESTINATION ${folder})
    add_library(EXPAT::EXPAT INTERFACE IMPORTED)
    target_include_directories(EXPAT::EXPAT INTERFACE ${folder})
endfunction()
