# (placeholder filled below)
