// `topten` and `savegame`, the two files the game writes, kept in the browser's IndexedDB across
// visits (the data is never put there). They are put back before the game starts; the game
// writes a file whole under another name and renames it over the old one, and the rename is
// where the new contents are complete, so that is when they are stored, in one transaction.
// When the browser will not keep them the page says so and the game goes on.
'use strict';

const saucerStorage = (() => {
    const keptFiles = { topten: 'the top ten', savegame: 'the saved herd' };

    function openStore() {
        return new Promise((resolve, reject) => {
            if (!window.indexedDB) {
                reject(new Error('this browser has no IndexedDB'));
                return;
            }
            const request = indexedDB.open('saucer-range', 1);
            request.onupgradeneeded = () => request.result.createObjectStore('files');
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
    }

    async function restore(FS) {
        const db = await openStore();
        const names = Object.keys(keptFiles);
        const stored = await Promise.all(names.map((name) => new Promise((resolve) => {
            const get = db.transaction('files').objectStore('files').get(name);
            get.onsuccess = () => resolve(get.result);
            get.onerror = () => resolve(undefined);
        })));
        names.forEach((name, i) => {
            if (stored[i]) FS.writeFile('/game/' + name, stored[i]);
        });
        return db;
    }

    function keepOnRename(FS, db, onStored, onFailure) {
        const rename = FS.rename;
        FS.rename = function (from, to) {
            const result = rename.apply(this, arguments);
            const where = FS.lookupPath(to).path;  // the game names its files from /game
            const name = where.replace(/^\/game\//, '');
            if (keptFiles[name] !== undefined) {
                const failed = (error) => onFailure(`${keptFiles[name]} could not be kept in this browser's ` +
                                                    `storage (${(error && error.name) || 'refused'})`);
                try {
                    const bytes = FS.readFile(where);
                    const transaction = db.transaction('files', 'readwrite');
                    transaction.objectStore('files').put(bytes, name);
                    transaction.oncomplete = onStored;
                    transaction.onabort = () => failed(transaction.error);
                } catch (e) {
                    failed(e);
                }
            }
            return result;
        };
    }

    // Puts the kept files into the game's directory; from then on each new copy is stored.
    // `onFailure` hears a plain sentence whenever the browser refuses.
    function attach(FS, onStored, onFailure) {
        return restore(FS).then((db) => keepOnRename(FS, db, onStored, onFailure), (error) => {
            onFailure(`this browser does not let the page keep files (${(error && error.message) || 'refused'})`);
        });
    }

    return { attach };
})();
