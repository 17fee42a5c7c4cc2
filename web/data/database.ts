// Stand-in until the local database module lands; it keeps the device-id
// module and the build's chunking honest in the meantime.

export async function getSetting(_key: string): Promise<string | null> {
  throw new Error('not ready');
}

export async function setSetting(_key: string, _value: string): Promise<void> {
  throw new Error('not ready');
}
