# Writes a man page for one of the programs from its own help texts, so the page never drifts
# from what the program says. Called at build time:
#   cmake -DPROGRAM=path -DNAME=vorlanta-cli -DVERSION=x.y -DSUMMARY="..." -DOUT=file.1 -P manpage.cmake
# For the command line, each command's own --help becomes a subsection.

function(run_help out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                            ${PROGRAM} ${ARGN}
                    OUTPUT_VARIABLE text ERROR_VARIABLE errtext RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} ${ARGN} failed (${rc}): ${errtext}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Text lines become literal blocks; roff needs leading dots and backslashes escaped.
function(roff_literal out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${out} ".nf\n${text}\n.fi\n" PARENT_SCOPE)
endfunction()

string(TOUPPER "${NAME}" upper)
string(TIMESTAMP today "%Y-%m-%d" UTC)
set(page ".TH ${upper} 1 \"${today}\" \"Vorlanta ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${NAME} \\- ${SUMMARY}\n")
run_help(main --help)
roff_literal(lit "${main}")
string(APPEND page ".SH SYNOPSIS AND OPTIONS\n${lit}")

if(NAME STREQUAL "vorlanta-cli")
    string(APPEND page ".SH COMMANDS\n")
    string(REGEX MATCHALL "\n  [a-z][a-z-]+ " lines "${main}")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" cmd)
        run_help(sub ${cmd} --help)
        roff_literal(lit "${sub}")
        string(APPEND page ".SS ${cmd}\n${lit}")
    endforeach()
endif()

string(APPEND page ".SH FILES\n"
    "The data folder is the \\fB--data\\fR option, else \\fB$VORLANTA_DATA\\fR, else "
    "\\fI~/.local/share/vorlanta\\fR. It holds the user store, the company register, the "
    "books under \\fIData/\\fR, the daily backups under \\fITemp/\\fR and \\fIvorlanta.ini\\fR.\n")
string(APPEND page ".SH SEE ALSO\n")
if(NAME STREQUAL "vorlanta")
    string(APPEND page ".BR vorlanta-cli (1)\n")
else()
    string(APPEND page ".BR vorlanta (1)\n")
endif()
file(WRITE "${OUT}" "${page}")
