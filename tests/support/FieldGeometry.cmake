# FieldGeometry.h, the field's geometry, for the tests and the benchmarks alike (either may be
# built without the other).
if(NOT TARGET field_geometry)
  add_library(field_geometry INTERFACE)
  target_include_directories(field_geometry INTERFACE ${CMAKE_CURRENT_LIST_DIR})
endif()
