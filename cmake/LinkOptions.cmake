# vrn_program_link_options(TARGET)
#
# How the programs are linked: the C++ runtime (libstdc++, libgcc) from its
# static archives rather than as shared libraries. The programs start for
# every command and every Tab, and loading libstdc++.so.6 and binding its
# symbols costs about as much as everything else the loader does for them.
# Safe because no library the programs load at run time (libcurl, libsecret,
# libjq, and what those load) uses the C++ runtime, so there is never a
# second copy of it in the process. Sanitizer builds keep the shared runtime,
# which the sanitizers' own runtime expects.
function(vrn_program_link_options target)
  if(NOT VRN_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
