# tarvelock_manual(PAGE.N.in COMPONENT) fills in the version and date of a manual page and
# installs it with COMPONENT into the section N folder. Pages are installed compressed without
# a time stamp, so that a rebuild gives the same bytes.
find_program(GZIP gzip REQUIRED)

function(tarvelock_manual source component)
    get_filename_component(page ${source} NAME_WLE)
    string(REGEX MATCH "[0-9]$" section ${page})
    set(text ${CMAKE_CURRENT_BINARY_DIR}/${page})
    configure_file(${source} ${text} @ONLY)
    add_custom_command(OUTPUT ${text}.gz
        COMMAND ${GZIP} -9nkf ${text}
        DEPENDS ${text})
    add_custom_target(manual_${page} ALL DEPENDS ${text}.gz)
    install(FILES ${text}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
