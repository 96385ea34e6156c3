# Every folder under src/ is one static library. Core libraries may use QtCore and QtGui only;
# the user-interface libraries may also use QtWidgets.

function(kartello_core_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui ${ARG_DEPENDS})
    set_target_properties(${name} PROPERTIES KARTELLO_LAYER core)
endfunction()

function(kartello_ui_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${ARG_DEPENDS})
    set_target_properties(${name} PROPERTIES KARTELLO_LAYER ui)
endfunction()
