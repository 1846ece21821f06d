# Shared build helpers: precompiled headers, a library per folder of src/ and one per regras/ folder.
set(CLINICA_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::PrintSupport)
# The modules a library with windows uses unless it names its own: those of its precompiled header.
set(CLINICA_QT_JANELA Core Gui Widgets Sql)

add_library(clinica_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(clinica_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql)
target_include_directories(clinica_pch PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_precompile_headers(clinica_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
set_target_properties(clinica_pch PROPERTIES AUTOMOC OFF)

# The rules libraries' own precompiled header: Qt Core and Sql only.
add_library(clinica_pch_regras STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(clinica_pch_regras PUBLIC Qt6::Core Qt6::Sql)
target_include_directories(clinica_pch_regras PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_precompile_headers(clinica_pch_regras PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_regras.h)
set_target_properties(clinica_pch_regras PROPERTIES AUTOMOC OFF)

# Qt modules that no rules library may reach, directly or through another library.
set(CLINICA_QT_JANELAS Qt6::Gui Qt6::Widgets Qt6::PrintSupport)

# clinica_library(NAME [QT modules...] [DEPS ...]): a static library of every .cpp in the calling folder.
# QT names the Qt modules it uses (Core Sql Widgets ...; default: CLINICA_QT_JANELA). A folder's
# regras/ subfolder, when present, is the library NAME_regras and NAME links it.
function(clinica_library name)
  cmake_parse_arguments(A "" "" "QT;DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_srcs})
  if(NOT A_QT)
    set(A_QT ${CLINICA_QT_JANELA})
  endif()
  list(TRANSFORM A_QT PREPEND Qt6:: OUTPUT_VARIABLE _qt)
  if(Qt6::Widgets IN_LIST _qt)
    target_link_libraries(${name} PUBLIC clinica_pch)
    target_precompile_headers(${name} REUSE_FROM clinica_pch)
  else()
    target_link_libraries(${name} PUBLIC clinica_pch_regras)
    target_precompile_headers(${name} REUSE_FROM clinica_pch_regras)
  endif()
  target_link_libraries(${name} PUBLIC ${_qt} ${A_DEPS})
  file(GLOB _regras CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/regras/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/regras/*.h)
  if(_regras)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/regras/CMakeLists.txt)
      clinica_rules_library(${name}_regras DIR ${CMAKE_CURRENT_SOURCE_DIR}/regras)
    endif()
    target_link_libraries(${name} PUBLIC ${name}_regras)
  endif()
endfunction()

# clinica_rules_library(NAME [DIR folder] [DEPS ...]): the plain structs, checks and saves of a folder
# (every .cpp of DIR, by default the calling folder). It links Qt Core and Sql, platform_db, platform_os
# and foundation_regras, plus DEPS, which must be rules libraries too: never Gui, Widgets or PrintSupport.
function(clinica_rules_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB _srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  add_library(${name} STATIC ${_srcs})
  set(_deps clinica_pch_regras Qt6::Core Qt6::Sql platform_db platform_os)
  if(NOT name STREQUAL "foundation_regras")
    list(APPEND _deps foundation_regras)
  endif()
  target_link_libraries(${name} PUBLIC ${_deps} ${A_DEPS})
  target_precompile_headers(${name} REUSE_FROM clinica_pch_regras)
  set_property(GLOBAL APPEND PROPERTY CLINICA_REGRAS_LIBS ${name})
endfunction()

# Every library a target reaches through its links, written to a file per rules library, so a test can
# tell that none of them reaches a widget module.
function(_clinica_alcance alvo saida)
  set(_visto)
  set(_fila ${alvo})
  while(_fila)
    list(POP_FRONT _fila _t)
    if(_t IN_LIST _visto)
      continue()
    endif()
    list(APPEND _visto ${_t})
    if(TARGET ${_t})
      get_target_property(_imp ${_t} IMPORTED)
      get_target_property(_l1 ${_t} INTERFACE_LINK_LIBRARIES)
      set(_l2)
      if(NOT _imp)
        get_target_property(_l2 ${_t} LINK_LIBRARIES)
      endif()
      foreach(_l IN LISTS _l1 _l2)
        if(_l MATCHES "NOTFOUND$" OR _l STREQUAL "")
          continue()
        endif()
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
        if(NOT _l MATCHES "^\\$<")
          list(APPEND _fila ${_l})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${saida} ${_visto} PARENT_SCOPE)
endfunction()

function(clinica_escreve_alcance_regras)
  get_property(_libs GLOBAL PROPERTY CLINICA_REGRAS_LIBS)
  file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/arquitetura)
  foreach(_lib ${_libs})
    _clinica_alcance(${_lib} _alcance)
    list(JOIN _alcance "\n" _texto)
    file(WRITE ${CMAKE_BINARY_DIR}/arquitetura/${_lib}.links "${_texto}\n")
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL clinica_escreve_alcance_regras)

# Libraries that only some windows use are opened when first needed, not linked: linking them would
# load them, and everything they need, before the login window. clinica_soname(VAR LIBRARY) sets VAR
# to the name the system loads LIBRARY (a file given to the linker) by.
find_program(CLINICA_OBJDUMP NAMES objdump ${CMAKE_OBJDUMP} REQUIRED)
function(clinica_soname var lib)
  get_filename_component(_real ${lib} REALPATH)
  execute_process(COMMAND ${CLINICA_OBJDUMP} -p ${_real} OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
  string(REGEX MATCH "SONAME +([^ \n]+)" _m "${_out}")
  if(NOT _rc EQUAL 0 OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "No SONAME in ${lib}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The program's own modules: shared libraries built into one folder, opened on first use (see
# platform/os/biblioteca.h) and installed in lib/clinica beside bin/.
set(CLINICA_MODULOS_DIR ${CMAKE_BINARY_DIR}/lib/clinica)
function(clinica_module name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CLINICA_MODULOS_DIR}
                                           CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
                                           UNITY_BUILD OFF AUTOMOC OFF)
  install(TARGETS ${name} LIBRARY DESTINATION lib/clinica)
endfunction()
