" Model templates of tplc. Vim's own list takes *.tpl for another
" template language, so the filetype is set, not only offered.
autocmd BufNewFile,BufRead *.tpl set filetype=tpl
