import clsx from 'clsx';
// The ready overview: banner, then every listed sequence with its cards.
import { useState } from 'react';
import type { FasciculoActivity, FasciculoContent } from '../../data/document-types';
import { fasciculosProgressStore, progressKey } from '../progress/progress-store';
import { ActivityCard } from './activity-card';
import { OverviewBanner } from './overview-banner';
import { activityStatus, countCompleted, groupActivitiesByNumber, listedSequences } from './overview-logic';
import { SequenceHeader } from './sequence-header';

export function FasciculoOverview({ fasciculoSlug, fasciculo }: { fasciculoSlug: string; fasciculo: FasciculoContent }) {
  const entries = fasciculosProgressStore((s) => s.entries);
  // Every sequence starts closed each time the screen is opened.
  const [open, setOpen] = useState<ReadonlySet<string>>(() => new Set());
  const keyOf = (activity: FasciculoActivity) => progressKey(fasciculoSlug, activity.slug);

  const toggle = (id: string) =>
    setOpen((before) => {
      const next = new Set(before);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  return (
    // The screen scrolls in a box of its own, never the window itself.
    <div className="ds-ui h-screen overflow-y-auto bg-shl-slate-50">
      <OverviewBanner
        fasciculo={fasciculo}
        completed={countCompleted(entries, fasciculo.activities, keyOf)}
        total={fasciculo.activities.length}
      />
      <main className="mx-auto max-w-6xl px-4 py-8 sm:px-6">
        <h2 className="mb-5 text-2xl font-semibold text-shl-slate-900">Actividades</h2>
        {listedSequences(fasciculo).map((sequence, index) => {
          const isOpen = open.has(sequence.id);
          const panelId = `secuencia-${index}`;
          return (
            <section key={sequence.id}>
              <SequenceHeader
                number={sequence.number}
                title={sequence.title}
                color={sequence.color}
                open={isOpen}
                onToggle={() => toggle(sequence.id)}
                progress={{
                  done: countCompleted(entries, sequence.activities, keyOf),
                  total: sequence.activities.length,
                }}
                controls={panelId}
              />
              <div
                id={panelId}
                // Closed cards are clipped out of sight; inert keeps them out of the tab order too.
                inert={!isOpen}
                className="grid transition-[grid-template-rows] duration-300 ease-in-out"
                style={{ gridTemplateRows: isOpen ? '1fr' : '0fr' }}
              >
                {/* The clip reaches a ring's width past the cards (the padding, taken back by the margin), so a
                    focused card shows its whole ring; shut, the sliver that leaves is hidden once the fold ends. */}
                <div
                  className={clsx(
                    '-m-2 overflow-hidden p-2 transition-[visibility] duration-300',
                    !isOpen && 'invisible',
                  )}
                >
                  <div className="flex flex-col gap-3">
                    {groupActivitiesByNumber(sequence.activities).map((activity) => (
                      <ActivityCard
                        key={activity.slug}
                        fasciculoSlug={fasciculoSlug}
                        activity={activity}
                        color={sequence.color}
                        {...activityStatus(entries, keyOf(activity))}
                      />
                    ))}
                  </div>
                </div>
              </div>
            </section>
          );
        })}
      </main>
    </div>
  );
}
