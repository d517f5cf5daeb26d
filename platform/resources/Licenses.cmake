# Writes Licenses.txt: for each component the client ships with, its copyright notice and the
# full text of its licence, taken from the system's copies of the licence texts.
function(tarvelock_write_licenses output)
    set(common /usr/share/common-licenses)
    set(doc /usr/share/doc)
    set(text "Tarvelock is built with the following components.\n")

    macro(component title notice)
        string(APPEND text "\n\n==============================================================================\n")
        string(APPEND text "${title}\n${notice}\n")
        string(APPEND text "==============================================================================\n\n")
    endmacro()
    macro(licence_file path url)
        if(EXISTS ${path})
            file(READ ${path} body)
            string(APPEND text "${body}\n")
        else()
            string(APPEND text "The full licence text is at ${url}\n")
        endif()
    endmacro()
    # A Debian copyright file holds the licence text itself, indented by one space.
    macro(copyright_file package fallback_url)
        if(EXISTS ${doc}/${package}/copyright)
            file(READ ${doc}/${package}/copyright body)
            string(APPEND text "${body}\n")
        else()
            string(APPEND text "The full licence text is at ${fallback_url}\n")
        endif()
    endmacro()

    component("Qt 6" "Copyright (C) The Qt Company Ltd. Licensed under the GNU Lesser General Public License version 3, which supplements the GNU General Public License version 3; both follow.")
    licence_file(${common}/LGPL-3 https://www.gnu.org/licenses/lgpl-3.0.txt)
    licence_file(${common}/GPL-3 https://www.gnu.org/licenses/gpl-3.0.txt)

    component("QCoro" "Copyright (C) 2021-2022 Daniel Vrátil. Licensed under the MIT licence.")
    copyright_file(libqcoro6core0 https://github.com/danvratil/qcoro/blob/main/LICENSES/MIT.txt)

    component("simdjson" "Copyright (C) 2019-2020 Daniel Lemire and Geoff Langdale. Licensed under the Apache License, Version 2.0.")
    licence_file(${common}/Apache-2.0 https://www.apache.org/licenses/LICENSE-2.0.txt)

    component("libgcrypt" "Copyright (C) Free Software Foundation, Inc., g10 Code GmbH and others. Licensed under the GNU Lesser General Public License version 2.1 or later.")
    licence_file(${common}/LGPL-2.1 https://www.gnu.org/licenses/old-licenses/lgpl-2.1.txt)

    component("libcurl" "Copyright (C) Daniel Stenberg and many contributors. Licensed under the curl licence, a derivative of the MIT/X licence.")
    copyright_file(libcurl4 https://curl.se/docs/copyright.html)

    component("OpenSSL" "Copyright (C) The OpenSSL Project Authors. Licensed under the Apache License, Version 2.0.")
    licence_file(${common}/Apache-2.0 https://www.apache.org/licenses/LICENSE-2.0.txt)

    component("Inter" "Copyright (C) 2016-2022 The Inter Project Authors. Licensed under the SIL Open Font License, Version 1.1.")
    copyright_file(fonts-inter https://github.com/rsms/inter/blob/master/LICENSE.txt)

    file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()
