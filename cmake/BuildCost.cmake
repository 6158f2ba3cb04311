# What a build costs: the kind of library, debug information, precompiled
# headers and the link pool. The defaults are those of the README's commands
# and CI: shared libraries (a test program links in a second), no debug
# information, precompiled headers.
option(MEROVA_SHARED_LIBS "Build the project's own libraries as shared libraries" ON)
option(MEROVA_DEBUG_INFO "Compile with debug information" OFF)
option(MEROVA_PRECOMPILED_HEADERS "Precompile the common Qt, GoogleTest and standard headers" ON)
option(MEROVA_UNITY_BUILD "Compile the sources of a target in batches, one compile per batch" ON)
set(MEROVA_UNITY_BATCH_SIZE 12 CACHE STRING "Sources a unity batch holds")

# Most of a compile is reading the Qt and GoogleTest headers; a batch of files
# reads them once. Files of one target therefore keep their file-local names
# (anonymous namespaces, statics) apart from each other's.
if(MEROVA_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${MEROVA_UNITY_BATCH_SIZE})
endif()

if(MEROVA_SHARED_LIBS)
  set(MEROVA_LIBRARY_TYPE SHARED)
else()
  set(MEROVA_LIBRARY_TYPE STATIC)
endif()

if(MEROVA_DEBUG_INFO)
  add_compile_options(-g)
  # Every program links the whole stack with its debug information; compressing
  # it at link time keeps a build tree a fraction of its size and backtraces intact.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-Wl,--compress-debug-sections=zlib)
  endif()
endif()

# Compiles take well under a gigabyte each; a link of the UI stack can take
# more, so links get a pool sized from the memory, never more than the cores.
cmake_host_system_information(RESULT merova_memory_mib QUERY TOTAL_PHYSICAL_MEMORY)
cmake_host_system_information(RESULT merova_cores QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR merova_link_jobs "${merova_memory_mib} / 3072")
if(merova_link_jobs LESS 1)
  set(merova_link_jobs 1)
elseif(merova_link_jobs GREATER merova_cores)
  set(merova_link_jobs ${merova_cores})
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS merova_link=${merova_link_jobs})
set(CMAKE_JOB_POOL_LINK merova_link)

# Headers almost every file of an area includes, compiled once per target.
function(merova_precompile target)
  if(MEROVA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# Targets compiled alike share one compiled header.
function(merova_precompile_like target model)
  if(MEROVA_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${model})
  endif()
endfunction()

# The headers each kind of target precompiles: those most of its files include.
set(MEROVA_PCH_CORE
  <algorithm> <functional> <memory> <optional> <vector>
  <QByteArray> <QDateTime> <QDir> <QFile> <QHash> <QImage> <QList> <QMap>
  <QObject> <QPointer> <QString> <QStringList> <QTimer> <QVariant>)
set(MEROVA_PCH_WIDGETS ${MEROVA_PCH_CORE}
  <QApplication> <QColor> <QEvent> <QHBoxLayout> <QIcon> <QLabel> <QLineEdit>
  <QMenu> <QMouseEvent> <QPainter> <QPainterPath> <QPushButton> <QScrollBar>
  <QVBoxLayout> <QWidget>)
# GoogleMock stays out: two test files use it, and every byte of a compiled
# header is paged in by every compile that uses it.
set(MEROVA_PCH_TESTS <gtest/gtest.h> <QTest> <QSignalSpy> <QTemporaryDir>)
