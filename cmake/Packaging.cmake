# A Debian package of the installed files; its dependencies are computed from
# the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Korvel developers <korvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Monitor and configure a distillation-column controller")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Korvel talks to a distillation-column controller unit over an RS-232 line: live\n values as lamps, a table and graphs, a data log of every sample, and reading,\n editing, writing and backing up the unit's parameter blocks. korvelctl does the\n same from the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
