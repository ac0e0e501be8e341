# Each saved model, loaded back and saved again, gives the same bytes, and the same bytes as
# the generator wrote; the refused path wrote nothing.
set -e
cmp model/humanoid.x humanoid_text.x
cmp humanoid_text.x humanoid_text_again.x
cmp model/humanoid_bin.x humanoid_bin.x
cmp humanoid_bin.x humanoid_bin_again.x
cmp model/twobone.x model/twobone.x.x
test ! -e ../x.x
