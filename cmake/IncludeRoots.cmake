# Each library shows its users only its own headers. With the sources' parent folder as the
# include path, any file could reach any other folder's headers ("common/..." from the core);
# instead each library gets a folder of its own in the build tree holding a single link,
# <root>/<name> -> src/<name>, and exposes that folder. A file then includes "returnfile/amount.h"
# only from a target that links the core, and a wrong include fails to compile.
function(retorno_include_root target folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
