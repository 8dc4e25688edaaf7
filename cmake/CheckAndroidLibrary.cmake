# Checks the built libmain.so the way an Android device would first judge it: every LOAD segment
# aligned to 16 KB (0x4000), so that it maps on kernels with 16 KB pages, and SDL_main defined and
# exported, so that SDL's activity finds its entry point.
# Usage: cmake -DREADELF=<readelf> -DLIBRARY=<libmain.so> -P CheckAndroidLibrary.cmake
foreach(var READELF LIBRARY)
    if(NOT ${var})
        message(FATAL_ERROR "CheckAndroidLibrary: pass -D${var}=...")
    endif()
endforeach()

execute_process(COMMAND ${READELF} -lW ${LIBRARY} OUTPUT_VARIABLE segments ERROR_VARIABLE errors RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf -l ${LIBRARY} failed: ${errors}")
endif()
string(REGEX MATCHALL "\n *LOAD [^\n]*" loads "${segments}")
list(LENGTH loads count)
if(count EQUAL 0)
    message(FATAL_ERROR "${LIBRARY} has no LOAD segments:\n${segments}")
endif()
foreach(load ${loads})
    string(STRIP "${load}" load)
    if(NOT load MATCHES " 0x4000$")
        message(FATAL_ERROR "LOAD segment not aligned to 0x4000: ${load}")
    endif()
    message(STATUS "${load}")
endforeach()

execute_process(COMMAND ${READELF} --dyn-syms -W ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT symbols MATCHES "FUNC +GLOBAL +DEFAULT +[0-9]+ SDL_main\n")
    message(FATAL_ERROR "${LIBRARY} does not export a defined SDL_main")
endif()
message(STATUS "${count} LOAD segments aligned to 0x4000; SDL_main exported")
