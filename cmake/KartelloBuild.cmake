# Build speed: precompiled headers per layer, moc only where a target asks for it, and tests that
# compile quickly. kartello_build_settings(target layer) is applied to every library, program and test
# program; the layers are core (QtCore and QtGui), ui (also QtWidgets), test and test_widgets.
include_guard(GLOBAL)

option(KARTELLO_PCH "Precompile the headers every file of a layer includes" ON)
option(KARTELLO_UNITY "Compile each target's files in batches, one compiler run per batch" ON)

# A batch compiles several files as one, so that what they include is read and instantiated once.
# File-local names therefore differ across a target's files. GCC's warning about types of an
# unnamed namespace in other types only means something for real headers; a batch includes files.
set(CMAKE_UNITY_BUILD ${KARTELLO_UNITY})
if(KARTELLO_UNITY)
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# The moc runs for a target only when it is asked to (MOC in the library functions): a library
# without QObject classes would otherwise pay for a scan of its headers. A target's moc step also
# need not wait for the libraries it links, which only hold sources: that wait chained the whole
# build into one library after the other.
set(CMAKE_AUTOMOC OFF)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# What nearly every file of a layer includes. Kept to the standard library, Qt and the test
# frameworks: our own headers change too often to be worth precompiling.
set(KARTELLO_PCH_core
    <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <limits> <memory> <optional> <span>
    <utility> <vector>
    <QByteArray> <QColor> <QFileInfo> <QFont> <QHash> <QImage> <QList> <QObject> <QPainter>
    <QPainterPath> <QPoint> <QPointF> <QRect> <QRectF> <QString> <QStringList>)
set(KARTELLO_PCH_ui ${KARTELLO_PCH_core}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel>
    <QLineEdit> <QPushButton> <QVBoxLayout> <QWidget>)
set(KARTELLO_PCH_test ${KARTELLO_PCH_core} <gtest/gtest.h> <gmock/gmock.h>)
set(KARTELLO_PCH_test_widgets ${KARTELLO_PCH_ui} <gtest/gtest.h> <gmock/gmock.h>)

# Tests run faster than they compile at full optimization; -O1 keeps them quick to run as well.
set(KARTELLO_TEST_OPTIMIZATION $<$<CONFIG:Release>:-O1>)

# The target that compiles a layer's precompiled header once for all the targets of the layer.
function(_kartello_pch_owner layer)
    set(owner kartello_pch_${layer})
    if(TARGET ${owner})
        return()
    endif()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/${layer}.cpp CONTENT "// The ${layer} layer's precompiled header.\n")
    add_library(${owner} OBJECT ${CMAKE_BINARY_DIR}/pch/${layer}.cpp)
    set(links Qt6::Core Qt6::Gui)
    if(layer MATCHES "ui|widgets")
        list(APPEND links Qt6::Widgets)
    endif()
    if(layer MATCHES "test")
        list(APPEND links GTest::gtest GTest::gmock)
        target_compile_options(${owner} PRIVATE ${KARTELLO_TEST_OPTIMIZATION} ${KARTELLO_TEST_SANITIZER_OPTIONS})
    endif()
    target_link_libraries(${owner} PRIVATE ${links})
    target_precompile_headers(${owner} PRIVATE ${KARTELLO_PCH_${layer}})
endfunction()

# Under the sanitizers the tests' own code skips the checks for use of a variable after its scope:
# they nearly double the time to compile a test file, and the program's code keeps every check.
set(KARTELLO_TEST_SANITIZER_OPTIONS $<$<BOOL:${KARTELLO_SANITIZE}>:-fno-sanitize-address-use-after-scope>)

function(kartello_build_settings target layer)
    if(layer MATCHES "test")
        target_compile_options(${target} PRIVATE ${KARTELLO_TEST_OPTIMIZATION} ${KARTELLO_TEST_SANITIZER_OPTIONS})
    endif()
    if(KARTELLO_PCH)
        _kartello_pch_owner(${layer})
        target_precompile_headers(${target} REUSE_FROM kartello_pch_${layer})
    endif()
endfunction()
