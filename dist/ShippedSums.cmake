# cmake -DDATA_DIR=... -DEARLIER=... -DOUT=... -P ShippedSums.cmake
# Writes the SHA-256 of every default file of this build, together with those
# of earlier versions, in sha256sum's format: one "sum  name" a line, sorted.
# The English files lie in the data directory's "en" folder and are named
# with it ("en/Window3.jpg").
file(STRINGS ${EARLIER} lines REGEX "^[0-9a-f]+  (en/)?[^/]+$")
file(GLOB names LIST_DIRECTORIES false RELATIVE ${DATA_DIR} ${DATA_DIR}/* ${DATA_DIR}/en/*)
foreach(name ${names})
  file(SHA256 ${DATA_DIR}/${name} sum)
  list(APPEND lines "${sum}  ${name}")
endforeach()
list(REMOVE_DUPLICATES lines)
list(SORT lines)
list(JOIN lines "\n" text)
file(WRITE ${OUT}.part "${text}\n")
file(RENAME ${OUT}.part ${OUT})
