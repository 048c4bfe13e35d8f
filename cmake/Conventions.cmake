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

# LibXml2::LibXml2 for a cross compiler: copies of this machine's headers, away from its other ones, and no library.
# Their configuration is turned to one without iconv and ICU, whose headers MinGW lacks.
function(kq_borrow_libxml2_headers)
    find_path(LIBXML2_INCLUDE_DIR libxml/parser.h PATHS /usr/include/libxml2 REQUIRED)
    set(folder ${PROJECT_BINARY_DIR}/libxml2)
    file(COPY ${LIBXML2_INCLUDE_DIR}/libxml DESTINATION ${folder})
    file(READ ${folder}/libxml/xmlversion.h configuration)
    string(REGEX REPLACE "#if 1\n(#define LIBXML_(ICONV|ICU)_ENABLED)" "#if 0\n\\1" configuration "${configuration}")
    file(WRITE ${folder}/libxml/xmlversion.h "${configuration}")
    add_library(LibXml2::LibXml2 INTERFACE IMPORTED)
    target_include_directories(LibXml2::LibXml2 INTERFACE ${folder})
endfunction()
