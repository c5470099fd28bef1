// The VS Code client of tplc-lsp: starts the language server over stdio
// for the model templates (language tpl) of the workspace and stops it
// with the extension.
'use strict';

const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

let client;

// The server's command and arguments from the settings: by default
// tplc-lsp, found on PATH.
function serverOptions() {
    const settings = vscode.workspace.getConfiguration('tplc');
    const command = settings.get('server.path') || 'tplc-lsp';
    const args = settings.get('server.arguments') || [];
    const run = { command, args, transport: TransportKind.stdio };
    return { run, debug: run };
}

function activate(context) {
    const clientOptions = {
        documentSelector: [
            { scheme: 'file', language: 'tpl' },
            { scheme: 'untitled', language: 'tpl' },
        ],
    };
    client = new LanguageClient('tplc', 'tplc-lsp', serverOptions(), clientOptions);
    client.start().catch((error) => {
        vscode.window.showErrorMessage(
            `tplc: the language server could not be started (${error.message}); ` +
                'set tplc.server.path to the tplc-lsp executable.');
    });
    // A new server path takes effect at once.
    context.subscriptions.push(
        vscode.workspace.onDidChangeConfiguration(async (event) => {
            if (!event.affectsConfiguration('tplc.server')) return;
            if (client) await client.stop().catch(() => {});
            client = new LanguageClient('tplc', 'tplc-lsp', serverOptions(), clientOptions);
            await client.start().catch(() => {});
        }));
}

function deactivate() {
    return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
