# Read by cpack before it makes a package: the .deb's dependencies come from dpkg-shlibdeps,
# and a package made without it would install and then fail to start.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  find_program(RETORNO_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT RETORNO_DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps is missing: it finds the libraries the .deb depends on. "
                        "Install it first: tools/install-deps.sh package")
  endif()
endif()
