# vrn_version(OUT SOURCE_DIR BASE): the version of the checkout in
# SOURCE_DIR. BASE is CMake's project version, that of the last release; a
# commit tagged v<BASE> and a tree outside git (a source archive) are that
# release. Any other commit is a build after it: BASE+git<commit day>.<rev>,
# which Debian sorts after BASE and by commit day.
function(vrn_version out source_dir base)
  set(version ${base})
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} log -1 --format=%H:%ct
      OUTPUT_VARIABLE head OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
    if(rc EQUAL 0 AND head MATCHES "^([0-9a-f]+):([0-9]+)$")
      set(revision ${CMAKE_MATCH_1})
      set(epoch ${CMAKE_MATCH_2})
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${source_dir} tag --points-at HEAD
        OUTPUT_VARIABLE tags OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      string(REPLACE "\n" ";" tags "${tags}")
      list(FIND tags "v${base}" release)
      if(release EQUAL -1)
        set(ENV{SOURCE_DATE_EPOCH} ${epoch})
        string(TIMESTAMP day "%Y%m%d" UTC)
        string(SUBSTRING ${revision} 0 7 short)
        set(version "${base}+git${day}.${short}")
      endif()
    endif()
  endif()
  set(${out} ${version} PARENT_SCOPE)
endfunction()
