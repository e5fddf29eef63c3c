# The program's layers, lowest first, and for each the layers it uses: it may
# include from them (and from itself) and links with them. This list is the
# one place the layer graph is written; the libraries (LexipondLayer.cmake)
# and the include check (check_layers.cmake) both read it.
#   machine  <- terminal, headless   (the two realisations of the machine)
#   machine  <- analysis, shell      (the word search; the title and menu)
#   analysis, shell <- game <- players
#   shell    <- docs
#   app: the program's top, the only place that knows every subsystem.
set(LEXIPOND_LAYERS machine terminal headless analysis shell game players docs app)
set(LEXIPOND_LAYER_USES_machine "")
set(LEXIPOND_LAYER_USES_terminal machine)
set(LEXIPOND_LAYER_USES_headless machine)
set(LEXIPOND_LAYER_USES_analysis machine)
set(LEXIPOND_LAYER_USES_shell machine)
set(LEXIPOND_LAYER_USES_game machine analysis shell)
set(LEXIPOND_LAYER_USES_players machine analysis shell game)
set(LEXIPOND_LAYER_USES_docs machine shell)
set(LEXIPOND_LAYER_USES_app machine terminal analysis shell game players docs)
