# Configures project/ once per case: the clean layering must pass, and each breach of the layer rule
# must stop the configuration naming the core library or headless program and the link that breaks it.
#   cmake -DKARTELLO_ROOT=... -DWORK_DIR=... -DGENERATOR=... -P LayerRuleTest.cmake
cmake_minimum_required(VERSION 3.25)

# case | text the configure output must hold ("" = must pass) | text it must not hold
set(cases
    "clean||Layer rule"
    "widgets-direct|core library low links QtWidgets: low -> Qt6::Widgets|core library high"
    "ui-private-alias|core library high links the ui library panel: high -> panel|core library low"
    "ui-below-core|core library low links the ui library panel: low -> panel|core library high"
    "widgets-through-helper|core library low links QtWidgets: low -> helper -> Qt6::Widgets|core library high"
    "tool-ui|headless program tool links the ui library panel: tool -> panel|designer"
    "tool-widgets-through-helper|headless program tool links QtWidgets: tool -> helper -> Qt6::Widgets|designer")

set(failures "")
foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 expected)
    list(GET fields 2 unexpected)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/project -B ${WORK_DIR} -G ${GENERATOR}
                -DKARTELLO_ROOT=${KARTELLO_ROOT} -DLAYER_CASE=${name}
        RESULT_VARIABLE code
        OUTPUT_VARIABLE out
        ERROR_VARIABLE out)
    # CMake wraps long messages; compare with the line breaks taken out.
    string(REGEX REPLACE "\n *" " " flat "${out}")
    string(FIND "${flat}" "${expected}" expected_at)
    string(FIND "${flat}" "${unexpected}" unexpected_at)
    if(expected STREQUAL "" AND NOT code EQUAL 0)
        string(APPEND failures "${name}: configure failed\n${out}\n")
    elseif(NOT expected STREQUAL "" AND code EQUAL 0)
        string(APPEND failures "${name}: configure passed\n")
    elseif(expected_at EQUAL -1)
        string(APPEND failures "${name}: no \"${expected}\" in\n${out}\n")
    endif()
    if(NOT unexpected_at EQUAL -1)
        string(APPEND failures "${name}: \"${unexpected}\" in\n${out}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
