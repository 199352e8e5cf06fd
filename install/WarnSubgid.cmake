# Run by SignClient.cmake once the product group exists: warns about every range of
# /etc/subgid (lines "name:start:count") that holds the group's id. A user namespace whose group
# map covers that id holds the group, and the service serves such a process as the client.
# Set by the caller: bm_group. bm_subgid_file names another file only when the script is run by
# hand (`cmake -Dbm_group=G -Dbm_subgid_file=F -P WarnSubgid.cmake`); the install never sets it.
if(NOT DEFINED bm_subgid_file)
  set(bm_subgid_file /etc/subgid)
endif()
if(NOT EXISTS "${bm_subgid_file}")
  return()
endif()

execute_process(COMMAND getent group "${bm_group}" OUTPUT_VARIABLE bm_entry
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE bm_missing)
if(NOT bm_missing EQUAL 0 OR NOT bm_entry MATCHES "^[^:]*:[^:]*:([0-9]+):")
  return()
endif()
set(bm_gid "${CMAKE_MATCH_1}")

file(STRINGS "${bm_subgid_file}" bm_ranges)
foreach(bm_range IN LISTS bm_ranges)
  if(NOT bm_range MATCHES "^([^:]+):([0-9]+):([0-9]+)$")
    continue()
  endif()
  set(bm_name "${CMAKE_MATCH_1}")
  set(bm_start "${CMAKE_MATCH_2}")
  math(EXPR bm_end "${CMAKE_MATCH_2} + ${CMAKE_MATCH_3}")
  if(bm_gid GREATER_EQUAL bm_start AND bm_gid LESS bm_end)
    message(WARNING
      "*** The range ${bm_range} of ${bm_subgid_file} covers the product group ${bm_group} "
      "(gid ${bm_gid}). ***\n"
      "A user namespace of ${bm_name} whose group map covers that id holds the group, and the "
      "service serves its processes as the installed client. Change the range so that it leaves "
      "out gid ${bm_gid}.")
  endif()
endforeach()
