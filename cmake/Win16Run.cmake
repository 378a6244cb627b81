# What `./run` builds (`cmake --build build --target win16_run`): the host, the runtime, every module with
# its resources, and the help files; none of the tests, benchmarks or fuzzers. The modules the test
# suites make for themselves stay out, by the folder they are made in.
if(NOT TARGET win16_run)
  add_custom_target(win16_run)
endif()

# win16_run_needs(TARGETS...): these are part of what running needs.
# The programs and modules among them are what `cmake --install` puts in place.
function(win16_run_needs)
  add_dependencies(win16_run ${ARGN})
  set_property(GLOBAL APPEND PROPERTY WIN16_RUN_TARGETS ${ARGN})
endfunction()
