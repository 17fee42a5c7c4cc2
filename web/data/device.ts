// The one road to the device id: keeps its module out of the start-up script.
export async function loadDeviceId(): Promise<string> {
  const { getDeviceId } = await import('./device-id');
  return getDeviceId();
}
