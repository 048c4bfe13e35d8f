# Installs the libraries, their headers, and the package that find_package(kqdravo) reads.

include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/kqdravo)

set_target_properties(kqdravo dravo_sdk kqhost PROPERTIES INSTALL_RPATH $ORIGIN)
install(TARGETS kqdravo dravo_sdk kqhost EXPORT kqdravo INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/ platform/sdk/include/ platform/host/include/ ${PROJECT_BINARY_DIR}/generated/
    TYPE INCLUDE FILES_MATCHING PATTERN *.h)
install(EXPORT kqdravo NAMESPACE kqdravo:: FILE kqdravoConfig.cmake DESTINATION ${package_folder})

write_basic_package_version_file(kqdravoConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kqdravoConfigVersion.cmake DESTINATION ${package_folder})
