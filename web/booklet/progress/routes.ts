// Paths of the booklet screens. Slugs go in as they are: they are already
// checked slugs, and the router matches the same unencoded text.
export const FASCICULO_ROUTES = {
  home: (): string => '/',
  fasciculo: (fasciculoSlug: string): string => `/fasciculo/${fasciculoSlug}`,
  activity: (fasciculoSlug: string, activitySlug: string): string => `/fasciculo/${fasciculoSlug}/${activitySlug}`,
} as const;
