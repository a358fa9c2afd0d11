# Installs the headers beside the library and a package file, so that a host finds it with find_package(vornalgo).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS vornalgo EXPORT vornalgoTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/vornalgo/ DESTINATION include/vornalgo
  FILES_MATCHING PATTERN "*.h")
install(EXPORT vornalgoTargets NAMESPACE vornalgo:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vornalgo)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vornalgoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vornalgoConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vornalgo)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vornalgoConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vornalgoConfig.cmake ${PROJECT_BINARY_DIR}/vornalgoConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/vornalgo)
