# Which source folders each folder may include from. A folder not listed here
# may include only itself. Lower layers never see the ones above them:
#   platform -> engine leaves (gfx, physics, prefs) -> engine core, scene, anim,
#   audio, fx -> engine ui -> engine runtime, automation -> subsystems -> app.
set(_engine_leaves engine/gfx engine/physics engine/prefs platform)
set(_engine_all ${_engine_leaves} engine/core engine/scene engine/anim engine/audio engine/fx
    engine/ui engine/runtime engine/automation)

set(LAYER_platform platform)
set(LAYER_engine/gfx engine/gfx platform)
set(LAYER_engine/physics engine/physics)
set(LAYER_engine/prefs engine/prefs)
set(LAYER_engine/core engine/core engine/physics)
set(LAYER_engine/scene engine/scene engine/core ${_engine_leaves})
# The curves use the same-bits sine of physics: animated parts can move balls.
set(LAYER_engine/anim engine/anim engine/core engine/physics)
set(LAYER_engine/audio engine/audio engine/core engine/prefs platform)
set(LAYER_engine/fx engine/fx engine/scene engine/core ${_engine_leaves})
set(LAYER_engine/ui engine/ui engine/scene engine/anim engine/core ${_engine_leaves})
set(LAYER_engine/runtime ${_engine_all})
set(LAYER_engine/automation ${_engine_all})
# The app's subsystems, lowest first; each may use the engine and those before it.
set(SUBSYSTEMS settings core ads services appearance machine editor results)
set(_below ${_engine_all})
foreach(s ${SUBSYSTEMS})
  list(APPEND _below ${s})
  set(LAYER_${s} ${_below})
endforeach()
set(LAYER_app ${_below} app)
set(LAYER_FOLDERS platform engine/gfx engine/physics engine/prefs engine/core engine/scene engine/anim
    engine/audio engine/fx engine/ui engine/runtime engine/automation ${SUBSYSTEMS} app)

# Fails with a message naming every include of a folder the including folder may not use.
function(check_layers src_root)
  set(_bad "")
  foreach(folder ${LAYER_FOLDERS})
    file(GLOB_RECURSE _files "${src_root}/${folder}/*.hpp" "${src_root}/${folder}/*.cpp")
    foreach(f ${_files})
      file(STRINGS "${f}" _incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line ${_incs})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
        set(_ok FALSE)
        foreach(allowed ${LAYER_${folder}})
          string(LENGTH "${allowed}/" _n)
          string(SUBSTRING "${inc}" 0 ${_n} _head)
          if(_head STREQUAL "${allowed}/")
            set(_ok TRUE)
            break()
          endif()
        endforeach()
        if(NOT _ok)
          file(RELATIVE_PATH _rel "${src_root}" "${f}")
          string(APPEND _bad "\n  ${_rel} includes \"${inc}\"")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(_bad)
    message(FATAL_ERROR "Includes that point up or sideways a layer:${_bad}")
  endif()
endfunction()

# cmake -DSRC=folder -P layers.cmake checks a tree on its own (used by a test).
if(CMAKE_SCRIPT_MODE_FILE AND DEFINED SRC)
  check_layers("${SRC}")
endif()
