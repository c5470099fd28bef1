// Checks the packaged extension: the .vsix holds the manifest, the client,
// the language configuration, the grammar exactly as generated, and the
// language client it requires, and none of the development packages.
//
//   node vsix_test.js NPM_DIR VSIX GRAMMAR
'use strict';

const fs = require('fs');
const path = require('path');

const [npmDir, vsix, grammar] = process.argv.slice(2);
const yauzl = require(path.resolve(npmDir, 'node_modules', 'yauzl'))  // vsce's own zip reader;

function fail(text) {
    console.log(`FAILED: ${text}`);
    process.exit(1);
}

// Every entry of the archive with its bytes.
function readEntries(file) {
    return new Promise((resolve, reject) => {
        yauzl.open(file, { lazyEntries: true }, (error, zip) => {
            if (error) return reject(error);
            const entries = new Map();
            zip.on('entry', (entry) => {
                zip.openReadStream(entry, (streamError, stream) => {
                    if (streamError) return reject(streamError);
                    const chunks = [];
                    stream.on('data', (chunk) => chunks.push(chunk));
                    stream.on('end', () => {
                        entries.set(entry.fileName, Buffer.concat(chunks));
                        zip.readEntry();
                    });
                });
            });
            zip.on('end', () => resolve(entries));
            zip.on('error', reject);
            zip.readEntry();
        });
    });
}

readEntries(vsix).then((entries) => {
    const manifestBytes = entries.get('extension/package.json');
    if (!manifestBytes) fail('no extension/package.json in the package');
    const manifest = JSON.parse(manifestBytes.toString('utf8'));

    const inPackage = (relative) => 'extension/' + path.posix.normalize(relative);
    const main = inPackage(manifest.main);
    if (!entries.has(main)) fail(`the client ${manifest.main} is not in the package`);
    if (!entries.get(main).toString('utf8').includes("'tplc-lsp'")) fail('the client does not start tplc-lsp');

    const language = (manifest.contributes.languages || []).find((l) => l.id === 'tpl');
    if (!language || !language.extensions.includes('.tpl')) fail('the language tpl with .tpl files is not contributed');
    const configuration = entries.get(inPackage(language.configuration));
    if (!configuration) fail(`the language configuration ${language.configuration} is not in the package`);
    if (JSON.parse(configuration.toString('utf8')).comments.lineComment !== '//') fail('line comments are not //');

    const contributed = (manifest.contributes.grammars || []).find((g) => g.scopeName === 'source.tpl');
    if (!contributed) fail('no grammar of scope source.tpl is contributed');
    if (contributed.embeddedLanguages['source.cpp'] !== 'cpp') fail('source.cpp is not embedded as cpp');
    const packagedGrammar = entries.get(inPackage(contributed.path));
    if (!packagedGrammar) fail(`the grammar ${contributed.path} is not in the package`);
    if (!packagedGrammar.equals(fs.readFileSync(grammar))) fail('the packaged grammar is not the generated one');

    for (const dependency of Object.keys(manifest.dependencies || {}))
        if (!entries.has(`extension/node_modules/${dependency}/package.json`))
            fail(`the runtime dependency ${dependency} is not in the package`);
    for (const dependency of Object.keys(manifest.devDependencies || {}))
        if (entries.has(`extension/node_modules/${dependency}/package.json`))
            fail(`the development package ${dependency} is in the package`);

    console.log(`the package holds the manifest, ${manifest.main}, ${language.configuration}, ` +
        `${contributed.path} and its runtime dependencies (${entries.size} files)`);
}).catch((error) => fail(`${vsix} cannot be read: ${error.message}`));
