# Finishes the assets folder after the generator has run: copies the fonts, then every file of the
# source tree's assets/ folder over the generated one of the same path. An override that has been
# removed since the last run is regenerated.
#
#   cmake -DSRC=<source assets> -DDST=<build assets> -DFONT_DIR=<dejavu> -DARTGEN=<artgen>
#         -DMANIFEST=<file> [-DPYFTSUBSET=<pyftsubset>] -P CopyAssets.cmake

# The fonts cut down to the characters the game draws (ASCII, Latin-1, punctuation, arrows, suits
# and ticks): 50 KB each instead of 750. Without pyftsubset, or should it fail, the whole font.
set(font_chars "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+2660-2667,U+2713-2717,U+FFFD")
file(MAKE_DIRECTORY "${DST}/fonts")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  set(rc 1)
  if(PYFTSUBSET)
    execute_process(COMMAND "${PYFTSUBSET}" "${FONT_DIR}/${font}" "--unicodes=${font_chars}"
                            "--layout-features=*" "--output-file=${DST}/fonts/${font}.tmp"
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(rc EQUAL 0)
    file(RENAME "${DST}/fonts/${font}.tmp" "${DST}/fonts/${font}")
  else()
    file(REMOVE "${DST}/fonts/${font}.tmp")
    file(COPY "${FONT_DIR}/${font}" DESTINATION "${DST}/fonts")
  endif()
endforeach()

set(copied "")
if(EXISTS "${SRC}")
  file(GLOB_RECURSE overrides RELATIVE "${SRC}" "${SRC}/*")
  foreach(rel IN LISTS overrides)
    if(rel STREQUAL "README.md")
      continue()
    endif()
    get_filename_component(dir "${rel}" DIRECTORY)
    get_filename_component(file "${rel}" NAME)
    # a picture replaces every density and format of its name, and a clip its other format, so
    # the loader finds only the override
    set(others "")
    set(stem "")
    if(file MATCHES "^(.+)@[0-9]+x\\.(png|webp)$")
      set(stem "${CMAKE_MATCH_1}")
    elseif(file MATCHES "^(.+)\\.(png|webp)$")
      set(stem "${CMAKE_MATCH_1}")
    endif()
    if(stem)
      file(GLOB others "${DST}/${dir}/${stem}.png" "${DST}/${dir}/${stem}@*x.png"
                       "${DST}/${dir}/${stem}.webp" "${DST}/${dir}/${stem}@*x.webp")
    elseif(file MATCHES "^(.+)\\.(wav|ogg)$")
      set(stem "${CMAKE_MATCH_1}")
      file(GLOB others "${DST}/${dir}/${stem}.wav" "${DST}/${dir}/${stem}.ogg")
    endif()
    foreach(other IN LISTS others)
      get_filename_component(otherName "${other}" NAME)
      if(NOT otherName STREQUAL file)
        file(REMOVE "${other}")
      endif()
    endforeach()
    file(COPY "${SRC}/${rel}" DESTINATION "${DST}/${dir}")
    list(APPEND copied "${rel}")
  endforeach()
endif()

# Overrides gone since the last run: take their copies out and draw the generated ones again.
if(EXISTS "${MANIFEST}")
  file(STRINGS "${MANIFEST}" previous)
  foreach(rel IN LISTS previous)
    list(FIND copied "${rel}" found)
    if(found EQUAL -1)
      file(REMOVE "${DST}/${rel}")
      string(REGEX REPLACE "(@[0-9]+x)?\\.(png|webp|wav|ogg)$" "" name "${rel}")
      execute_process(COMMAND "${ARTGEN}" --out "${DST}" --only "${name}" RESULT_VARIABLE rc)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "artgen could not redraw ${name}")
      endif()
    endif()
  endforeach()
endif()
string(REPLACE ";" "\n" lines "${copied}")
file(WRITE "${MANIFEST}" "${lines}\n")
