# Run by `cmake --install` after the client is in place: gives the installed client the identity
# the service serves, the stand-in of the product's code signature. The client becomes
# set-group-ID to the product group (made here when the system lacks it), root:<group> mode 2755:
# the kernel then runs it in secure execution and not dumpable, and only a process running that
# file holds the group. Set by the install code: bm_client (the installed file), bm_group,
# bm_kit_dir (the kit's library folder as the client sees it) and bm_rpath (the client's RPATH).

# Secure execution ignores $ORIGIN in the RPATH: the client names the kit's folder by its
# absolute path, written into the room its RPATH keeps.
file(RPATH_CHANGE FILE "${bm_client}" OLD_RPATH "${bm_rpath}" NEW_RPATH "${bm_kit_dir}")

execute_process(COMMAND id -u OUTPUT_VARIABLE bm_uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT bm_uid STREQUAL "0")
  message(WARNING "Installed as user ${bm_uid}: the client cannot be made set-group-ID to the group "
                  "${bm_group}, and the service will serve no client; install as root.")
  return()
endif()

# The group, once; two installs at the same time may both find it missing.
foreach(attempt RANGE 5)
  execute_process(COMMAND getent group "${bm_group}" RESULT_VARIABLE bm_missing OUTPUT_QUIET)
  if(bm_missing EQUAL 0)
    break()
  endif()
  execute_process(COMMAND groupadd --system "${bm_group}" RESULT_VARIABLE bm_added
                  ERROR_VARIABLE bm_error)
  if(NOT bm_added EQUAL 0)
    execute_process(COMMAND sleep 0.2)
  endif()
endforeach()
if(NOT bm_missing EQUAL 0)
  message(FATAL_ERROR "Cannot create the system group ${bm_group}: ${bm_error}")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/WarnSubgid.cmake")

# chown clears the set-group-ID bit, so the mode comes after it.
execute_process(COMMAND chown "root:${bm_group}" "${bm_client}" RESULT_VARIABLE bm_owned)
execute_process(COMMAND chmod 2755 "${bm_client}" RESULT_VARIABLE bm_moded)
if(NOT bm_owned EQUAL 0 OR NOT bm_moded EQUAL 0)
  message(FATAL_ERROR "Cannot make ${bm_client} root:${bm_group}, mode 2755")
endif()

# On a file system mounted nosuid the bit does nothing, and the service would refuse the client
# without a word to its user: say so now.
execute_process(COMMAND findmnt -n -o OPTIONS --target "${bm_client}" OUTPUT_VARIABLE bm_options
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(bm_options MATCHES "(^|,)nosuid(,|$)")
  message(WARNING "${bm_client} lies on a file system mounted nosuid: its set-group-ID bit does "
                  "nothing there, and the service will serve no client. Install the product onto "
                  "a file system mounted without nosuid.")
endif()
