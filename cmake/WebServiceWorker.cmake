# Writes the site's service worker (cmake -P): the worker's template with the list of the site's
# files and the build's version, a hash of every file's name and contents, so that any change to
# the site makes a new worker with a new cache.
#   cmake -DSITE_DIR=... -DTEMPLATE=.../sw.js.in -P WebServiceWorker.cmake
file(GLOB names RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(fingerprints "")
set(SITE_FILES "")
foreach(name ${names})
    file(SHA256 ${SITE_DIR}/${name} hash)
    string(APPEND fingerprints "${name} ${hash}\n")
    if(SITE_FILES)
        string(APPEND SITE_FILES ", ")
    endif()
    string(APPEND SITE_FILES "'${name}'")
endforeach()
string(SHA256 whole "${fingerprints}")
string(SUBSTRING ${whole} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
