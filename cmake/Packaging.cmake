# A Debian package of the installed files; its dependencies are computed from
# the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Korvel Developers <developers@korvel.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://korvel.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Monitor and configure a distillation-column controller")
# The long description, folded to lines of at most 72 characters; CPack puts
# the summary before it and a space in front of each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Korvel talks to a distillation-column controller unit over an RS-232
line: live values as lamps, a table and graphs, a data log of every
sample, and reading, editing, writing and backing up the unit's
parameter blocks. korvelctl does the same from the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the standard buttons and dialogs) in the interface's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
