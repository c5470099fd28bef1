" Model templates of tplc.
autocmd BufNewFile,BufRead *.tpl setfiletype tpl
