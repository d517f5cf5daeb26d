# The Debian packages, built by scripts/package: "tarvelock" holds whatever is installed as the
# client component and "tarvelock-dev-tools" the development component (the tunnel simulator
# and the local Panel). Their dependencies are read from the binaries by dpkg-shlibdeps.
set(TARVELOCK_PACKAGE_MAINTAINER "Orvane <tarvelock@orvane.world>" CACHE STRING
    "Maintainer of the Debian packages: a name and an e-mail address")

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME tarvelock)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME tarvelock-dev-tools)

# The packages are for the Debian release they are built on: their dependencies name that
# release's libraries, so their version and changelog name the release too (0.1.0-1~deb12u1 on
# Debian 12, 0.1.0-1~deb13u1 on Debian 13, as Debian names builds for its stable releases).
file(STRINGS /etc/os-release os_release REGEX "^(VERSION_ID|VERSION_CODENAME)=")
set(os_version_id)
set(os_codename)
foreach(line IN LISTS os_release)
    if(line MATCHES "^VERSION_ID=\"?([0-9]+)")
        set(os_version_id ${CMAKE_MATCH_1})
    elseif(line MATCHES "^VERSION_CODENAME=\"?([a-z]+)")
        set(os_codename ${CMAKE_MATCH_1})
    endif()
endforeach()
if(os_version_id AND os_codename)
    set(package_revision "1~deb${os_version_id}u1")
    set(package_distribution ${os_codename})
else()
    # A release still in the making has no number; its packages go to unstable.
    set(package_revision 1)
    set(package_distribution unstable)
endif()
set(TARVELOCK_PACKAGE_VERSION "${PROJECT_VERSION}-${package_revision}")

# Debian keeps a package's copyright file and its changelog in /usr/share/doc/PACKAGE; with a
# Debian revision in the version, the changelog is the packaging's own, changelog.Debian. Both
# packages are built from the same code with the same history; the licences of the libraries
# they use are in those libraries' own packages.
set(package_doc ${PROJECT_BINARY_DIR}/package-doc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${package_doc}/copyright @ONLY)
execute_process(COMMAND date --utc --rfc-email --date ${TARVELOCK_RELEASE_DATE}
    OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT ${package_doc}/changelog.Debian CONTENT
"tarvelock (${TARVELOCK_PACKAGE_VERSION}) ${package_distribution}; urgency=medium

  * Release ${PROJECT_VERSION}.

 -- ${TARVELOCK_PACKAGE_MAINTAINER}  ${release_time}
" @ONLY)
add_custom_command(OUTPUT ${package_doc}/changelog.Debian.gz
    COMMAND ${GZIP} -9nkf ${package_doc}/changelog.Debian
    DEPENDS ${package_doc}/changelog.Debian)
add_custom_target(tarvelock_package_doc ALL DEPENDS ${package_doc}/changelog.Debian.gz)
install(FILES ${PROJECT_BINARY_DIR}/platform/Licenses.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_CLIENT_PACKAGE_NAME} COMPONENT client)
foreach(component client development)
    string(TOUPPER ${component} name)
    install(FILES ${package_doc}/copyright ${package_doc}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${name}_PACKAGE_NAME} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvelock)
set(CPACK_PACKAGE_VENDOR Orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${package_revision})
set(CPACK_PACKAGE_CONTACT ${TARVELOCK_PACKAGE_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL client development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE tarvelock)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TARVELOCK_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION net)
# The client keeps its credentials in a Secret Service, draws its texts in Inter, runs as a
# native Wayland client where Qt's Wayland plugin is there and opens the sign-in page through
# xdg-open; it runs without any of them (on Wayland through XWayland; without a browser it shows
# the page's address to open elsewhere), so they are recommended rather than required. Its own
# catalogs are inside it; Qt's texts (a text field's menu) come in the user's language from
# Qt's catalogs, English without them.
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS
    "gnome-keyring | keepassxc, fonts-inter, qt6-wayland, xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_CLIENT_DESCRIPTION
"tray client that joins this computer to a private mesh Network
Tarvelock signs the computer in to the Panel with a short code that you
approve in the browser, keeps the device credentials in the desktop's secret
store, and starts and stops the tunnel through the tunnel service. A panel
that drops down from its tray icon shows the Network's Devices and Services.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
"tunnel simulator and local Panel for trying and testing Tarvelock
tarvelock-tunnel-sim serves the tunnel service on D-Bus with a simulated
provider, and is started by the session bus on demand. tarvelock-devpanel is
a local Panel on 127.0.0.1 that signs devices in, approves codes on its own
page and collects usage events. With both, the Tarvelock client runs end to
end without a real Network.")

include(CPack)
