// What the page keeps in the browser. `topten` and `savegame`, the two files the game writes,
// live in IndexedDB across visits and are shared by every tab of the site (the data is never put
// there); the page's own settings (the mute, the key table's fold) live in localStorage.
//
// The files are put back before the game starts. The game writes a file whole under another name
// and renames it over the old one, and the rename is where the new contents are complete, so that
// is when they are stored. A score is entered as the desktop game enters one, under a lock that
// every tab takes (the Web Locks API): the stored table is read afresh, the scores this tab's game
// entered are put in it, and it is written back, so two tabs entering scores at once keep both.
// A saved herd is stored whole under the same lock: the last save wins. Each store is told to the
// other tabs, which put the new file in their game's directory.
//
// A browser may refuse all of it (cookies and site data blocked): every call is guarded, the game
// plays on with its files in memory, and the page is told once, in a sentence, that nothing will
// be kept.
'use strict';

const saucerStorage = (() => {
    const keptFiles = { topten: 'the top ten', savegame: 'the saved herd' };
    const gameDir = '/game/';
    const lockName = 'saucer-range-files';
    let tellRefusal = null;  // set by attach
    let refusedWhy = null;   // why the browser refuses site data, once known
    let toldRefusal = false;  // the page has said so: a game started again does not say it again

    // The sentence for a browser that keeps nothing of the site, said once.
    function tellRefused() {
        if (refusedWhy === null || toldRefusal || !tellRefusal) return;
        toldRefusal = true;
        tellRefusal(nothingKept(refusedWhy));
    }
    function refused(why) {
        if (refusedWhy !== null) return;
        refusedWhy = why;
        tellRefused();
    }
    function nothingKept(why) {
        return `This browser does not let this page keep anything (${why}; cookies and site data may be blocked): ` +
            'the game plays, but its top ten, its saved herd and the page\'s settings will be gone when the page is closed.';
    }

    // ---- The page's settings: in localStorage where the browser allows it, else for the page's
    // lifetime only.
    const memory = new Map();
    function setting(key) {
        try {
            return window.localStorage.getItem(key);
        } catch (e) {
            refused((e && e.name) || 'site data is blocked');
            return memory.has(key) ? memory.get(key) : null;
        }
    }
    function keepSetting(key, value) {
        memory.set(key, value);
        try {
            window.localStorage.setItem(key, value);
        } catch (e) {
            refused((e && e.name) || 'site data is blocked');
        }
    }

    // ---- The top ten: ten records of 20 bytes, a 16-byte name and a 32-bit little-endian score.
    const slots = 10, recordBytes = 20, tableBytes = slots * recordBytes;
    const neverQualifying = 3;

    function records(bytes) {
        const list = [];
        for (let i = 0; i < slots; ++i) list.push(bytes.slice(i * recordBytes, (i + 1) * recordBytes));
        return list;
    }
    function scoreOf(record) {
        return new DataView(record.buffer, record.byteOffset, recordBytes).getUint32(16, true);
    }
    function sameRecord(a, b) {
        return a.every((byte, i) => byte === b[i]);
    }
    // The table the game starts from where a file holds none: "LONESTAR" with 900000, the rest empty.
    function defaultTable() {
        const bytes = new Uint8Array(tableBytes);
        bytes.set(new TextEncoder().encode('LONESTAR'));
        new DataView(bytes.buffer).setUint32(16, 900000, true);
        return bytes;
    }

    // The records of `after` that `before` lacks: what the game entered between the two.
    function entered(before, after) {
        const left = records(before.length >= tableBytes ? before : defaultTable());
        return records(after).filter((record) => {
            const at = left.findIndex((r) => sameRecord(r, record));
            if (at >= 0) left.splice(at, 1);
            return at < 0 && scoreOf(record) > 0;
        });
    }

    // Each entry in place of the tenth slot while it still earns a place there, highest score
    // first and equal scores in the order they came, as the game enters a score.
    function withEntries(stored, entries) {
        const table = records(stored);
        for (const record of entries) {
            const score = scoreOf(record);
            if (score <= neverQualifying || score <= scoreOf(table[slots - 1])) continue;
            table[slots - 1] = record;
            table.sort((a, b) => scoreOf(b) - scoreOf(a));  // a stable sort
        }
        const bytes = new Uint8Array(tableBytes);
        table.forEach((record, i) => bytes.set(record, i * recordBytes));
        return bytes;
    }

    // ---- IndexedDB

    function openStore() {
        return new Promise((resolve, reject) => {
            let request;
            try {
                request = window.indexedDB.open('saucer-range', 1);
            } catch (e) {
                reject(e);
                return;
            }
            request.onupgradeneeded = () => request.result.createObjectStore('files');
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
    }

    function readStored(db, name) {
        return new Promise((resolve) => {
            const get = db.transaction('files').objectStore('files').get(name);
            get.onsuccess = () => resolve(get.result);
            get.onerror = () => resolve(undefined);
        });
    }

    // Runs `work` under the lock every tab of the site takes for the files; where the browser has
    // no Web Locks (an older one, or a page not served securely) the single transaction `work`
    // makes is what keeps two tabs apart.
    function underLock(work) {
        const locks = navigator.locks;
        if (!locks || typeof locks.request !== 'function') return work();
        return locks.request(lockName, work).catch((e) => {
            if (e && e.name === 'SecurityError') return work();
            throw e;
        });
    }

    // In one transaction: the stored file read afresh and `change` (from the stored bytes, or
    // undefined, to the bytes to store) written. Resolves with what was stored.
    function update(db, name, change) {
        return new Promise((resolve, reject) => {
            const transaction = db.transaction('files', 'readwrite');
            const files = transaction.objectStore('files');
            let bytes, failure = null;
            const get = files.get(name);
            get.onsuccess = () => {
                try {
                    bytes = change(get.result);
                    files.put(bytes, name);
                } catch (e) {
                    failure = e;
                    transaction.abort();
                }
            };
            transaction.oncomplete = () => resolve(bytes);
            transaction.onabort = () => reject(failure || transaction.error);
        });
    }

    // Another tab stored a file: the game here finds it the next time it reads it.
    const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(lockName) : null;

    // The game writes a file whole under another name and renames it over the old one: each rename
    // over a kept file is told to `kept(name, before, after)` with the file as the game last had it
    // and as it is now.
    function onKeptRename(FS, kept) {
        const rename = FS.rename;
        const bytesAt = (path) => {
            try {
                return FS.analyzePath(path).exists ? FS.readFile(path) : new Uint8Array(0);
            } catch (e) {
                return new Uint8Array(0);
            }
        };
        FS.rename = function (from, to) {
            const mayBeKept = keptFiles[String(to).split('/').pop()] !== undefined;
            const before = mayBeKept ? bytesAt(to) : null;
            const result = rename.apply(this, arguments);
            const name = mayBeKept ? FS.lookupPath(to).path.replace(new RegExp('^' + gameDir), '') : '';
            if (keptFiles[name] !== undefined) kept(name, before, FS.readFile(gameDir + name));
            return result;
        };
    }

    function keepOnRename(FS, db, onStored, onFailure) {
        onKeptRename(FS, (name, before, after) => store(FS, db, name, before, after, onStored, onFailure));
        if (channel) {
            channel.onmessage = async (message) => {
                const name = message.data;
                if (keptFiles[name] === undefined) return;
                const bytes = await readStored(db, name).catch(() => undefined);
                if (bytes) FS.writeFile(gameDir + name, bytes);
            };
        }
    }

    // The top ten gets the entries the game made since `before`; the saved herd is stored whole.
    function store(FS, db, name, before, after, onStored, onFailure) {
        const change = name === 'topten'
            ? (stored) => (stored && stored.length >= tableBytes ? withEntries(stored, entered(before, after)) : after)
            : () => after;
        underLock(() => update(db, name, change)).then((stored) => {
            if (!sameRecord(stored, after) || stored.length !== after.length) FS.writeFile(gameDir + name, stored);
            if (channel) channel.postMessage(name);
            onStored();
        }, (error) => {
            const what = keptFiles[name][0].toUpperCase() + keptFiles[name].slice(1);
            onFailure(`${what} could not be kept in this browser's storage (${(error && error.name) || 'refused'}). ` +
                      'The game goes on, but what it saves will be gone when the page is closed.');
        });
    }

    async function restore(FS, db) {
        const names = Object.keys(keptFiles);
        const stored = await Promise.all(names.map((name) => readStored(db, name)));
        names.forEach((name, i) => {
            if (stored[i]) FS.writeFile(gameDir + name, stored[i]);
        });
    }

    // Puts the kept files into the game's directory; from then on each new copy is stored.
    // `onFailure` hears a sentence whenever the browser refuses a file, and once when it keeps
    // nothing at all (which a setting read earlier may have found already).
    async function attach(FS, onStored, onFailure) {
        tellRefusal = onFailure;
        tellRefused();
        let db;
        try {
            db = await openStore();
            await restore(FS, db);
        } catch (error) {
            refused((error && (error.name || error.message)) || 'refused');
            keepInMemory(FS);
            return;
        }
        keepOnRename(FS, db, onStored, onFailure);
    }

    // Where the browser keeps nothing, the files live as long as the page: a game the page starts
    // again after the player left one finds the top ten and the saved herd the last one wrote.
    const inMemory = new Map();
    function keepInMemory(FS) {
        inMemory.forEach((bytes, name) => FS.writeFile(gameDir + name, bytes));
        onKeptRename(FS, (name, before, after) => inMemory.set(name, after));
    }

    return { attach, setting, keepSetting };
})();
