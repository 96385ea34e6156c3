# Installs the build into a throwaway prefix and checks what the desktop finds there: the programs,
# the desktop entry, the MIME type, the thumbnailer and the icons. The thumbnailer's command line is
# run as a file manager would run it.
#   -DBUILD_DIR=... -DWORK_DIR=... -DFIXTURE=a label file -DGUI=ON|OFF
cmake_minimum_required(VERSION 3.25)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(expected
    bin/kartello-cli
    share/mime/packages/kartello-label.xml
    share/thumbnailers/kartello.thumbnailer
    share/icons/hicolor/scalable/apps/kartello.svg
    share/icons/hicolor/scalable/mimetypes/application-x-kartello-label.svg
    share/kartello/manual/manual.css
    share/kartello/manual/deu/index.html
    share/kartello/manual/eng/index.html
    share/kartello/manual/eng/images/main-window.png)
if(GUI)
    list(APPEND expected bin/kartello share/applications/kartello.desktop)
endif()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${prefix}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

# The value of a key of a desktop-entry style file.
function(entry_value file key out)
    file(STRINGS ${file} lines REGEX "^${key}=")
    if(NOT lines)
        message(FATAL_ERROR "${file} has no ${key}")
    endif()
    list(GET lines 0 line)
    string(REGEX REPLACE "^${key}=" "" value "${line}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# One MIME type, and every file that names it names that one.
file(READ ${prefix}/share/mime/packages/kartello-label.xml xml)
string(REGEX MATCH "mime-type type=\"([^\"]+)\"" _ "${xml}")
set(type ${CMAKE_MATCH_1})
set(thumbnailer ${prefix}/share/thumbnailers/kartello.thumbnailer)
entry_value(${thumbnailer} MimeType thumbnail_types)
if(NOT thumbnail_types STREQUAL "${type};")
    message(FATAL_ERROR "the thumbnailer is for '${thumbnail_types}', the MIME type is '${type}'")
endif()
if(GUI)
    entry_value(${prefix}/share/applications/kartello.desktop MimeType desktop_types)
    if(NOT desktop_types STREQUAL "${type};")
        message(FATAL_ERROR "the desktop entry opens '${desktop_types}', the MIME type is '${type}'")
    endif()
endif()

# The thumbnailer's program exists, knows every option its command line uses, and makes a picture.
entry_value(${thumbnailer} TryExec try_exec)
entry_value(${thumbnailer} Exec exec)
separate_arguments(command UNIX_COMMAND "${exec}")
list(POP_FRONT command program)
if(NOT program STREQUAL try_exec OR NOT EXISTS ${prefix}/bin/${program})
    message(FATAL_ERROR "the thumbnailer runs '${program}', which is not installed (TryExec '${try_exec}')")
endif()
list(GET command 0 verb)
execute_process(COMMAND ${prefix}/bin/${program} ${verb} --help
                RESULT_VARIABLE result OUTPUT_VARIABLE help ERROR_VARIABLE help)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} ${verb} --help failed:\n${help}")
endif()
foreach(argument IN LISTS command)
    if(argument MATCHES "^-")
        string(FIND "${help}" " ${argument}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "the thumbnailer passes ${argument}, which '${program} ${verb}' does not know:\n${help}")
        endif()
    endif()
endforeach()
# A file manager hands a path without the .lab name and a temporary .png output.
file(COPY_FILE ${FIXTURE} "${WORK_DIR}/a label")
set(run)
foreach(argument IN LISTS command)
    string(REPLACE "%i" "${WORK_DIR}/a label" argument "${argument}")
    string(REPLACE "%s" "128" argument "${argument}")
    string(REPLACE "%o" "${WORK_DIR}/thumb-XXXXXX.png" argument "${argument}")
    list(APPEND run "${argument}")
endforeach()
execute_process(COMMAND ${prefix}/bin/${program} ${run} RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK_DIR}/thumb-XXXXXX.png)
    message(FATAL_ERROR "the thumbnailer's command failed (${result}):\n${output}")
endif()
file(READ ${WORK_DIR}/thumb-XXXXXX.png head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "the thumbnail is no PNG file")
endif()

# The freedesktop tools, where they are installed.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(GUI AND DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/kartello.desktop
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT output STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate:\n${output}")
    endif()
elseif(GUI)
    message(STATUS "desktop-file-validate is not installed; the desktop entry was not validated")
endif()
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
    # Told the prefix is searched, it does not warn that it is not.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${prefix}/share
                            ${UPDATE_MIME_DATABASE} ${prefix}/share/mime
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0 OR NOT output STREQUAL "" OR NOT EXISTS ${prefix}/share/mime/${type}.xml)
        message(FATAL_ERROR "update-mime-database (${result}):\n${output}")
    endif()
endif()
