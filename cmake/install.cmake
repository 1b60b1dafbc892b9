# What `cmake --install` puts down: the library, its headers, and CMake and pkg-config files.
include(CMakePackageConfigHelpers)

install(TARGETS zorvane EXPORT zorvane INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/zorvane TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zorvane)
install(EXPORT zorvane NAMESPACE zorvane:: FILE zorvane-config.cmake DESTINATION ${package_dir})
write_basic_package_version_file(zorvane-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zorvane-config-version.cmake DESTINATION ${package_dir})

# Its paths are relative to the file itself, so that they survive `--prefix` and a move.
file(RELATIVE_PATH include_from_lib ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/zorvane.pc.in zorvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zorvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
