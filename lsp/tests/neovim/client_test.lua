-- A real client: Neovim starts tplc-lsp, opens a template with three
-- mistakes, checks their diagnostics, mends the mistakes one by one and
-- sees the diagnostics go, asks for the outline, a definition, a hover and
-- a completion, renames a parameter and folds by the server's ranges.
-- Set before this file runs: SERVER (the tplc-lsp binary), DIR (a scratch
-- directory). Ends Neovim with status 0 when every check held, 1 otherwise.

local failures = 0
local function check(condition, what)
  if not condition then
    failures = failures + 1
    io.stderr:write('FAIL: ' .. what .. '\n')
  end
end

local function finish()
  if failures == 0 then
    io.stdout:write('neovim client: all checks held\n')
    vim.cmd('qall!')
  else
    vim.cmd('cquit 1')
  end
end

-- Every wait is bounded; a server that hangs fails the test.
local timeout = 10000

local template = {
  'DATA_SECTION',
  '  init_int n',
  '  init_vectr obs(1,n)',
  '',
  'PARAMETER_SECTION',
  '  init_number a',
  '  init_vector b(1, n)',
  '  objective_function_value f',
  '',
  'PROCEDURE_SECTION',
  'f = a * a;',
  '  f += norm2(b) + total();',
  '',
  'FUNCTION dvariable total()',
  '  return sum(b);',
}
-- The three mistakes (0-based line, byte columns of the marked word):
-- a misspelt keyword, a blank in a bounds list, a code line without its blank.
local expected = {
  { lnum = 2, col = 2, end_col = 12 },
  { lnum = 6, col = 15, end_col = 21 },
  { lnum = 10, col = 0, end_col = 1 },
}

local path = DIR .. '/model.tpl'
vim.fn.writefile(template, path)

local ok, err = pcall(function()
  local client_id = vim.lsp.start_client({ cmd = { SERVER }, name = 'tplc-lsp', root_dir = DIR })
  check(client_id ~= nil, 'the client starts')
  vim.cmd('edit ' .. path)
  local buf = vim.api.nvim_get_current_buf()
  vim.lsp.buf_attach_client(buf, client_id)

  local function diagnostics()
    local found = vim.diagnostic.get(buf)
    table.sort(found, function(x, y) return x.lnum < y.lnum end)
    return found
  end
  -- The diagnostics of the mistakes not yet mended: all of them where the
  -- translation reports every independent mistake, or the first of them
  -- where it stops there. Each must be exactly one of the expected ones.
  local function check_remaining(remaining, step)
    local arrived = vim.wait(timeout, function()
      local found = diagnostics()
      return #found > 0 and found[1].lnum == remaining[1].lnum
    end, 20)
    check(arrived, step .. ': the diagnostic of line ' .. remaining[1].lnum .. ' arrives: ' .. vim.inspect(diagnostics()))
    local found = diagnostics()
    check(#found == 1 or #found == #remaining, step .. ': one or all remaining diagnostics, got ' .. #found)
    for i, d in ipairs(found) do
      local want = remaining[i] or {}
      check(d.lnum == want.lnum and d.col == want.col and d.end_col == want.end_col,
        string.format('%s: diagnostic %d at %s:%s-%s, got %s:%s-%s', step, i, tostring(want.lnum), tostring(want.col),
          tostring(want.end_col), tostring(d.lnum), tostring(d.col), tostring(d.end_col)))
      check(d.source == 'tplc' and d.severity == vim.diagnostic.severity.ERROR, step .. ': an error from tplc')
      check(type(d.message) == 'string' and #d.message > 0, step .. ': diagnostic ' .. i .. ' has a text')
    end
    io.stdout:write(string.format('%s: %d diagnostic(s), the first: %s\n', step, #found, found[1] and found[1].message or '-'))
  end
  check_remaining(expected, 'opened')

  -- Mend the mistakes one by one; the diagnostics go. The first two by
  -- their quick fixes, applied as the code action menu applies them.
  local function quick_fix(line, character)
    local where = { line = line, character = character }
    local params = { textDocument = { uri = vim.uri_from_bufnr(buf) }, range = { start = where, ['end'] = where },
      context = { diagnostics = {} } }
    local answers = vim.lsp.buf_request_sync(buf, 'textDocument/codeAction', params, timeout)
    local actions = answers and answers[client_id] and answers[client_id].result or {}
    check(#actions == 1 and actions[1].kind == 'quickfix' and actions[1].isPreferred == true,
      'one preferred quick fix on line ' .. line .. ': ' .. vim.inspect(actions))
    if actions[1] then vim.lsp.util.apply_workspace_edit(actions[1].edit, 'utf-16') end
  end
  quick_fix(2, 5)
  check(vim.api.nvim_buf_get_lines(buf, 2, 3, false)[1] == '  init_vector obs(1,n)',
    'the quick fix of the keyword: ' .. vim.inspect(vim.api.nvim_buf_get_lines(buf, 2, 3, false)))
  check_remaining({ expected[2], expected[3] }, 'keyword mended')
  quick_fix(6, 17)
  check(vim.api.nvim_buf_get_lines(buf, 6, 7, false)[1] == '  init_vector b(1,n)',
    'the quick fix of the bounds: ' .. vim.inspect(vim.api.nvim_buf_get_lines(buf, 6, 7, false)))
  check_remaining({ expected[3] }, 'bounds mended')
  vim.api.nvim_buf_set_lines(buf, 10, 11, false, { '  f = a * a;' })
  check(vim.wait(timeout, function() return #diagnostics() == 0 end, 20),
    'the diagnostics go once mended: ' .. vim.inspect(diagnostics()))

  -- The features on the mended template.
  local function request(method, params)
    local answers = vim.lsp.buf_request_sync(buf, method, params, timeout)
    local answer = answers and answers[client_id]
    check(answer ~= nil and answer.err == nil, method .. ' is answered: ' .. vim.inspect(answer))
    return answer and answer.result
  end
  local function at(line, character)
    return { textDocument = { uri = vim.uri_from_bufnr(buf) }, position = { line = line, character = character } }
  end

  local symbols = request('textDocument/documentSymbol', { textDocument = { uri = vim.uri_from_bufnr(buf) } }) or {}
  local names = {}
  for _, s in ipairs(symbols) do
    local children = {}
    for _, c in ipairs(s.children or {}) do table.insert(children, c.name) end
    names[s.name] = table.concat(children, ' ')
  end
  check(names['DATA_SECTION'] == 'n obs', 'outline of DATA_SECTION: ' .. vim.inspect(names))
  check(names['PARAMETER_SECTION'] == 'a b f', 'outline of PARAMETER_SECTION: ' .. vim.inspect(names))
  check(names['PROCEDURE_SECTION'] == 'total', 'outline of PROCEDURE_SECTION: ' .. vim.inspect(names))

  -- 'total' called on line 12 leads to its FUNCTION line.
  local definition = request('textDocument/definition', at(11, 20))
  local target = definition and (definition.range or (definition[1] and definition[1].range))
  check(target and target.start.line == 13 and target.start.character == 19,
    'definition of total: ' .. vim.inspect(definition))

  local hover = request('textDocument/hover', at(5, 3)) or {}
  local text = hover.contents and hover.contents.value or ''
  check(hover.contents and hover.contents.kind == 'markdown' and text:find('param_init_number', 1, true),
    'hover on init_number: ' .. vim.inspect(hover))

  local completion = request('textDocument/completion', at(11, 5)) or {}
  local labels = {}
  for _, item in ipairs(completion.items or completion) do labels[item.label] = true end
  check(labels['a'] and labels['b'] and labels['f'] and labels['total'] and labels['n'],
    'completion in a code line: ' .. vim.inspect(labels))

  -- Rename: b becomes beta in its declaration and its uses, through
  -- Neovim's own rename, which asks prepareRename first and applies the edit.
  vim.api.nvim_win_set_cursor(0, { 12, 14 })  -- the b of norm2(b), 1-based line
  vim.lsp.buf.rename('beta')
  check(vim.wait(timeout, function() return vim.api.nvim_buf_get_lines(buf, 6, 7, false)[1] == '  init_vector beta(1,n)' end, 20),
    'rename reaches the declaration: ' .. vim.inspect(vim.api.nvim_buf_get_lines(buf, 0, -1, false)))
  local lines = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
  check(lines[12] == '  f += norm2(beta) + total();' and lines[15] == '  return sum(beta);',
    'rename reaches the uses: ' .. vim.inspect(lines))
  check(vim.wait(timeout, function() return #diagnostics() == 0 end, 20),
    'the renamed template translates: ' .. vim.inspect(diagnostics()))

  -- Fold: the folding ranges close in the window as folds.
  local ranges = request('textDocument/foldingRange', { textDocument = { uri = vim.uri_from_bufnr(buf) } }) or {}
  vim.wo.foldmethod = 'manual'
  -- Each fold is opened as soon as it is made: a range that meets a closed fold would take it all.
  for _, r in ipairs(ranges) do vim.cmd(string.format('%d,%dfold | normal! zR', r.startLine + 1, r.endLine + 1)) end
  vim.api.nvim_win_set_cursor(0, { 14, 0 })
  vim.cmd('normal! zc')
  check(vim.fn.foldclosed(15) == 14 and vim.fn.foldclosedend(14) == 15,
    'the FUNCTION folds from its line to its body: ' .. vim.inspect(ranges))
  vim.cmd('normal! zR')
  vim.api.nvim_win_set_cursor(0, { 5, 0 })
  vim.cmd('normal! zc')
  check(vim.fn.foldclosed(8) == 5 and vim.fn.foldclosedend(5) == 8,
    'PARAMETER_SECTION folds to its last line that is not blank: ' .. vim.inspect(ranges))

  -- Formatting aligns the declarations and nothing else.
  local edits = request('textDocument/formatting',
    { textDocument = { uri = vim.uri_from_bufnr(buf) }, options = { tabSize = 2, insertSpaces = true } }) or {}
  vim.lsp.util.apply_text_edits(edits, buf, 'utf-16')
  local formatted = vim.api.nvim_buf_get_lines(buf, 0, -1, false)
  check(formatted[2] == '  init_int    n' and formatted[3] == '  init_vector obs(1,n)'
    and formatted[6] == '  init_number              a' and formatted[7] == '  init_vector              beta(1,n)'
    and formatted[8] == '  objective_function_value f' and formatted[11] == '  f = a * a;' and #formatted == #template,
    'the declarations aligned: ' .. vim.inspect(formatted))

  vim.lsp.stop_client(client_id)
end)
check(ok, 'the script runs: ' .. tostring(err))
finish()
