# Read by cpack before it makes the package. CPack leaves Depends out, with
# only a message, when dpkg-shlibdeps is missing; a package that installs
# without its libraries is worse than none, so stop here instead.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT DPKG_SHLIBDEPS)
    message(FATAL_ERROR "making the package needs dpkg-shlibdeps, to work out its Depends "
                        "(apt-get install dpkg-dev)")
  endif()
endif()
