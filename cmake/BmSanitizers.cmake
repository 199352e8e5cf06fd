# BM_SANITIZE=ON builds everything with AddressSanitizer (with its leak check) and
# UndefinedBehaviorSanitizer; every report ends the process that found it and is written to
# ${BM_SANITIZER_REPORTS}/report.PID, which scripts/sanitize.sh reads after the tests.
option(BM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NOT BM_SANITIZE)
  return()
endif()

add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# Every program's runtime options are compiled in: the installed client keeps only the variables it
# needs and starts its tools without the rest, and a set-group-ID process is not to trust them.
set(BM_SANITIZER_REPORTS ${CMAKE_BINARY_DIR}/sanitizer-reports CACHE PATH
    "Folder of the sanitizers' reports, one file per process that found one")
# The unprivileged user's processes write their reports there too.
file(MAKE_DIRECTORY ${BM_SANITIZER_REPORTS})
file(CHMOD ${BM_SANITIZER_REPORTS} DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE GROUP_EXECUTE
     WORLD_READ WORLD_WRITE WORLD_EXECUTE SETGID)
set(BM_LEAK_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/scripts/sanitize.supp)
file(READ ${BM_LEAK_SUPPRESSIONS} BM_LEAK_SUPPRESSIONS_TEXT)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BM_LEAK_SUPPRESSIONS})
configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitizers/SanitizerDefaults.cpp.in
               ${CMAKE_BINARY_DIR}/sanitizers/SanitizerDefaults.cpp @ONLY)
add_library(bmsanitizerdefaults OBJECT ${CMAKE_BINARY_DIR}/sanitizers/SanitizerDefaults.cpp)
# Linked into every program (the runtime asks the program for them).
link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:bmsanitizerdefaults>")
