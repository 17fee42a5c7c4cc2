// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from 'vitest';

const settings = vi.hoisted(() => ({
  getSetting: vi.fn<(key: string) => Promise<string | null>>(),
  setSetting: vi.fn<(key: string, value: string) => Promise<void>>(),
}));
vi.mock('./database', () => settings);

// The id is cached for the run, so each case loads a fresh module.
async function freshGetDeviceId() {
  vi.resetModules();
  return (await import('./device-id')).getDeviceId;
}

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

beforeEach(() => {
  settings.getSetting.mockReset();
  settings.setSetting.mockReset().mockResolvedValue(undefined);
});

describe('getDeviceId', () => {
  it('returns the stored id and reads it only once', async () => {
    settings.getSetting.mockResolvedValue('stored-id');
    const getDeviceId = await freshGetDeviceId();
    expect(await getDeviceId()).toBe('stored-id');
    expect(await getDeviceId()).toBe('stored-id');
    expect(settings.getSetting).toHaveBeenCalledTimes(1);
    expect(settings.getSetting).toHaveBeenCalledWith('device_id');
    expect(settings.setSetting).not.toHaveBeenCalled();
  });

  it.each([null, ''])('makes, stores and keeps a new UUID when the setting is %j', async (stored) => {
    settings.getSetting.mockResolvedValue(stored);
    const getDeviceId = await freshGetDeviceId();
    const id = await getDeviceId();
    expect(id).toMatch(UUID_V4);
    expect(settings.setSetting).toHaveBeenCalledWith('device_id', id);
    expect(await getDeviceId()).toBe(id);
    expect(settings.getSetting).toHaveBeenCalledTimes(1);
  });

  it('does not cache an id whose write failed', async () => {
    settings.getSetting.mockResolvedValue(null);
    settings.setSetting.mockRejectedValueOnce(new Error('disk full'));
    const getDeviceId = await freshGetDeviceId();
    await expect(getDeviceId()).rejects.toThrow('disk full');
    const id = await getDeviceId();
    expect(id).toMatch(UUID_V4);
    expect(settings.getSetting).toHaveBeenCalledTimes(2);
  });

  it('gives overlapping first calls one new id', async () => {
    settings.getSetting.mockResolvedValue('');
    const getDeviceId = await freshGetDeviceId();
    const [a, b] = await Promise.all([getDeviceId(), getDeviceId()]);
    expect(a).toMatch(UUID_V4);
    expect(b).toBe(a);
    expect(settings.getSetting).toHaveBeenCalledTimes(1);
    expect(settings.setSetting).toHaveBeenCalledTimes(1);
  });
});
