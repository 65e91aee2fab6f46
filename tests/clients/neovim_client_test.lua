-- Neovim's own LSP client (vim.lsp.start_client, as in 0.7) with the
-- program as its server: a Markdown file opened, its diagnostics received,
-- code actions asked for, one applied, a word accepted by its command.
local program = os.getenv('LEXIPROBE_PROGRAM')
local file = os.getenv('LEXIPROBE_TEST_FILE')

local function finish(code, message)
  io.stdout:write(message .. '\n')
  vim.cmd((code == 0) and 'qall!' or 'cquit! ' .. code)
end

local function words(bufnr)
  local found = {}
  for _, d in ipairs(vim.diagnostic.get(bufnr)) do
    table.insert(found, vim.api.nvim_buf_get_text(bufnr, d.lnum, d.col, d.end_lnum, d.end_col, {})[1])
  end
  table.sort(found)
  return table.concat(found, ',')
end

local function wait_for(bufnr, expected, what)
  if not vim.wait(10000, function() return words(bufnr) == expected end, 20) then
    finish(1, what .. ': diagnostics are "' .. words(bufnr) .. '", not "' .. expected .. '"')
    return false
  end
  return true
end

-- The code actions the server offers at a position.
local function code_actions(client, bufnr, position)
  return client.request_sync('textDocument/codeAction', {
    textDocument = vim.lsp.util.make_text_document_params(bufnr),
    range = { start = position, ['end'] = position },
    context = { diagnostics = {} },
  }, 10000, bufnr)
end

local function run()
  vim.cmd('edit ' .. vim.fn.fnameescape(file))
  local bufnr = vim.api.nvim_get_current_buf()
  local client_id = vim.lsp.start_client({
    name = 'lexiprobe',
    cmd = { program, 'lsp' },
    root_dir = vim.fn.fnamemodify(file, ':h'),
  })
  if not client_id then return finish(1, 'the server did not start') end
  vim.lsp.buf_attach_client(bufnr, client_id)
  -- The code span's word is no text: only the prose's.
  if not wait_for(bufnr, 'recieve,wrld', 'after opening') then return end

  local client = vim.lsp.get_client_by_id(client_id)
  local diagnostic = nil
  for _, d in ipairs(vim.diagnostic.get(bufnr)) do
    if d.message:find('recieve') then diagnostic = d end
  end
  local position = { line = diagnostic.lnum, character = diagnostic.col }
  local response = code_actions(client, bufnr, position)
  if not response or response.err then return finish(1, 'codeAction failed: ' .. vim.inspect(response)) end
  local change, accept = nil, nil
  for _, action in ipairs(response.result) do
    if action.title == "Change to 'receive'" then change = action end
  end
  if not change then return finish(1, 'no "Change to \'receive\'" among ' .. vim.inspect(response.result)) end
  vim.lsp.util.apply_workspace_edit(change.edit, client.offset_encoding)
  local line = vim.api.nvim_buf_get_lines(bufnr, diagnostic.lnum, diagnostic.lnum + 1, false)[1]
  if not line:find('I receive') then return finish(1, 'the edit was not applied: ' .. line) end
  -- The edit reaches the server as didChange; the word goes.
  if not wait_for(bufnr, 'wrld', 'after the edit') then return end

  for _, d in ipairs(vim.diagnostic.get(bufnr)) do
    local actions = code_actions(client, bufnr, { line = d.lnum, character = d.col })
    for _, action in ipairs(actions.result or {}) do
      if action.title == "Accept 'wrld' in this session" then accept = action end
    end
  end
  if not accept then return finish(1, 'no "Accept \'wrld\' in this session"') end
  local done = client.request_sync('workspace/executeCommand', accept.command, 10000, bufnr)
  if not done or done.err then return finish(1, 'executeCommand failed: ' .. vim.inspect(done)) end
  if not wait_for(bufnr, '', 'after accepting') then return end
  finish(0, 'neovim_client_test: passed')
end

local ok, problem = pcall(run)
if not ok then finish(1, 'neovim_client_test: ' .. tostring(problem)) end
