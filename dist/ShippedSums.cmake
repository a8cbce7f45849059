# cmake -DDATA_DIR=... -DEARLIER=... -DOUT=... -P ShippedSums.cmake
# Writes the SHA-256 of every default file of this build, together with those
# of earlier versions, in sha256sum's format: one "sum  name" a line, sorted.
file(STRINGS ${EARLIER} lines REGEX "^[0-9a-f]+  [^/]+$")
file(GLOB files LIST_DIRECTORIES false ${DATA_DIR}/*)
foreach(path ${files})
  file(SHA256 ${path} sum)
  get_filename_component(name ${path} NAME)
  list(APPEND lines "${sum}  ${name}")
endforeach()
list(REMOVE_DUPLICATES lines)
list(SORT lines)
list(JOIN lines "\n" text)
file(WRITE ${OUT}.part "${text}\n")
file(RENAME ${OUT}.part ${OUT})
