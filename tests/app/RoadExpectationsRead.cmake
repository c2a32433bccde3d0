# Reads one road expectations file (-DFILE, -DMODULE): the reader's failures
# as a process of their own.
include("${MODULE}")
read_road_expectations("${FILE}" expect expect_where forbid forbid_where)
