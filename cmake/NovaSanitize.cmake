# What the tests need in a sanitizer build (NOVA_SANITIZE or NOVA_FUZZ).
#
# Leaks reported from the graphics driver, not from us: Mesa's software driver
# (swrast_dri.so, which EGL loads for the offscreen and surfaceless contexts)
# keeps a few start-up allocations in its own globals and is unloaded again by
# eglTerminate. LeakSanitizer runs at exit, after the unload: the pointers it
# would find in the driver's data are gone with it, so it reports those blocks
# as leaks from an "<unknown module>" that no suppression can name (a
# suppression matches a function, file or module, and the module is gone).
# Keeping the driver mapped for the whole run (preloaded into each test) lets
# LeakSanitizer see them still referenced, and nothing of ours is hidden.
set(NOVA_TEST_ENVIRONMENT "")
if(NOVA_SANITIZE OR NOVA_FUZZ)
  find_file(NOVA_GL_DRIVER swrast_dri.so PATHS /usr/lib/x86_64-linux-gnu/dri /usr/lib/aarch64-linux-gnu/dri
            /usr/lib/dri /usr/lib64/dri NO_DEFAULT_PATH)
  if(NOVA_GL_DRIVER)
    set(NOVA_TEST_ENVIRONMENT "LD_PRELOAD=${NOVA_GL_DRIVER}")
  endif()
endif()

# Gives the tests named the sanitizer environment (nothing in other builds).
function(nova_test_environment)
  if(NOVA_TEST_ENVIRONMENT)
    set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT "${NOVA_TEST_ENVIRONMENT}")
  endif()
endfunction()

# Adds the runtime defaults (cmake/SanitizerDefaults.cpp) to every executable
# below `dir`; called once all targets exist.
function(nova_sanitizer_defaults dir)
  if(NOT (NOVA_SANITIZE OR NOVA_FUZZ))
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${t} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    nova_sanitizer_defaults(${child})
  endforeach()
endfunction()
