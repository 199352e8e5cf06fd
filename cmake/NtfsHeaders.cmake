include_guard(GLOBAL)
# libntfs-3g: the runtime library comes from Debian's libntfs-3g89; only the headers and the
# pkg-config file of ntfs-3g-dev are unpacked into the build tree (the package is not installed).
set(NTFS3G_DEV_ROOT ${CMAKE_BINARY_DIR}/ntfs-3g-dev CACHE PATH "Unpacked ntfs-3g-dev headers")
if(NOT EXISTS ${NTFS3G_DEV_ROOT}/usr/include/ntfs-3g/volume.h)
  set(_dl ${CMAKE_BINARY_DIR}/ntfs-3g-dev-download)
  file(REMOVE_RECURSE ${_dl})
  file(MAKE_DIRECTORY ${_dl})
  execute_process(COMMAND apt-get download ntfs-3g-dev WORKING_DIRECTORY ${_dl} RESULT_VARIABLE _rc)
  file(GLOB _deb ${_dl}/ntfs-3g-dev_*.deb)
  if(NOT _rc EQUAL 0 OR NOT _deb)
    message(FATAL_ERROR "Could not download ntfs-3g-dev (run scripts/install-deps.sh first)")
  endif()
  execute_process(COMMAND dpkg-deb -x ${_deb} ${_dl}/x RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "Could not unpack ${_deb}")
  endif()
  # Keep the headers and the pkg-config file; the package's programs and archives are dropped.
  file(MAKE_DIRECTORY ${NTFS3G_DEV_ROOT}/usr/lib)
  file(COPY ${_dl}/x/usr/include DESTINATION ${NTFS3G_DEV_ROOT}/usr)
  file(COPY ${_dl}/x/usr/lib/x86_64-linux-gnu/pkgconfig DESTINATION ${NTFS3G_DEV_ROOT}/usr/lib)
  file(REMOVE_RECURSE ${_dl})
endif()

find_library(NTFS3G_LIBRARY NAMES libntfs-3g.so.89 ntfs-3g REQUIRED)
add_library(ntfs3g::ntfs3g UNKNOWN IMPORTED)
set_target_properties(ntfs3g::ntfs3g PROPERTIES
  IMPORTED_LOCATION ${NTFS3G_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${NTFS3G_DEV_ROOT}/usr/include)
