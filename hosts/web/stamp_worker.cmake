# sw.js for the page in DIR from the worker's source WORKER: its cache named by a digest of the
# page's files FILES (names in DIR, comma-separated), so that each build that changes them is a new
# worker.
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(names "")
foreach(file ${FILES})
  file(SHA256 ${DIR}/${file} digest)
  string(APPEND digests ${digest})
  list(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 LW_CACHE_VERSION)
list(JOIN names ", " LW_PAGE_FILES)
configure_file(${WORKER} ${DIR}/sw.js @ONLY)
