# Warnings are errors in the project's own code; third-party and generated code is compiled without them.
# A designated initializer may leave out members that have defaults of their own, so that warning is off.
function(quorix_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wno-missing-field-initializers -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wformat=2
    -Wimplicit-fallthrough -Werror)
endfunction()

# A static library of the project's own code: quorix_library(name SOURCES ... LIBS ...)
function(quorix_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  quorix_warnings(${name})
endfunction()
