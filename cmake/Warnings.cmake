# corvane_warnings(target): the warning set every target of ours builds with.
add_library(corvane_warnings INTERFACE)
target_compile_options(corvane_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual>)
option(CORVANE_WERROR "Treat warnings as errors" OFF)
if(CORVANE_WERROR)
  target_compile_options(corvane_warnings INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-Werror>)
endif()
