# Installs the build into a scratch prefix and checks what a user's system would receive.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed (${rc})")
endif()

set(expected
    bin/vorlanta
    bin/vorlanta-cli
    share/applications/${APP_ID}.desktop
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/metainfo/${APP_ID}.metainfo.xml
    share/man/man1/vorlanta.1
    share/man/man1/vorlanta-cli.1)
foreach(f IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${f}")
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()

# Both programs say the version set in one place.
foreach(prog IN ITEMS vorlanta vorlanta-cli)
    execute_process(COMMAND "${PREFIX}/bin/${prog}" --version
                    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT out MATCHES "${VERSION}")
        message(FATAL_ERROR "${prog} --version gave '${out}' (${rc}), expected ${VERSION}")
    endif()
endforeach()

# The command line's page carries every command's own help.
file(READ "${PREFIX}/share/man/man1/vorlanta-cli.1" page)
foreach(section IN ITEMS ".SS report" ".SS import" "trial-balance")
    string(FIND "${page}" "${section}" at)
    if(at LESS 0)
        message(FATAL_ERROR "vorlanta-cli.1 lacks '${section}'")
    endif()
endforeach()

# The desktop entry and the metainfo pass their validators where these are installed.
find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
    execute_process(COMMAND ${DESKTOP_VALIDATE} "${PREFIX}/share/applications/${APP_ID}.desktop"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0 OR out MATCHES "error")
        message(FATAL_ERROR "desktop entry: ${out}")
    endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                            "${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "metainfo: ${out}")
    endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
